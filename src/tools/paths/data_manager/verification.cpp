#include "platform/file_system.h"
#include "tesk/tools/calendar.h"
#include "tesk/tools/data_manager.h"
#include "tesk/tools/text.h"
#include "tools/errors/report.h"
#include "tools/host.h"
#include "tools/paths/data_manager/data_folders.h"

using namespace tesk;

namespace {

constexpr unsigned kTooSlowSeconds = 6;
constexpr int kQuestionKind = 4;

enum Answer { kStop = -1, kKeep = 0, kRemove = 1, kRemoveAll = 2 };

bool isVerified = false;

int askAbout(const char* entry, bool exists)
{
    const WorkPath question(message(exists ? DmgrMessage::FolderSlow : DmgrMessage::FolderMissing, entry));
    return host::kShowDialog.askOr(kRemove, question.c_str(), kQuestionKind);
}

} // namespace

void tesk::DmPathVerify()
{
    if (isVerified || !host::kVerifiesDataFolders.valueOr(0) || host::kPostponesVerification.askOr(0)) return;
    isVerified = true;

    FolderCursor& cursor = dataFolders.verification;
    int answer = kKeep;
    bool hasRemoved = false;
    for (const YkPathNode* node = cursor.restart(); node; node = cursor.advance()) {
        const StoredPath entry(node->path); // the host may change the list while it asks
        int accessResult = 0;
        if (DmPathIsOkay(entry.c_str(), &accessResult)) continue;

        if (answer != kRemoveAll) answer = askAbout(entry.c_str(), accessResult == 0);
        if (answer == kStop) break;
        if (answer == kKeep) continue;
        removeDataFolder(entry);
        hasRemoved = true;
    }
    if (hasRemoved) DmPathSave(0);
}

int DmPathIsOkay(const char* path, int* accessResult)
{
    *accessResult = -1;
    if (YkStrIsBlank(path) || !YkStrSizeOkay(path, kLongestStoredPath)) return 0;

    const auto start = YkTime();
    if (!platform::exists(StoredPath(folderOf(path)).c_str())) return 0;
    *accessResult = 0;
    return static_cast<unsigned>(YkTime() - start) < kTooSlowSeconds;
}
