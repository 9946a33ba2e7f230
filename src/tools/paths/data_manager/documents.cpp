// Finding a document by its name, and the tests that the host makes before it opens one.
#include "tesk/tools/data_manager.h"

#include "platform/file_system.h"
#include "tesk/tools_api.h"
#include "tools/errors/report.h"
#include "tools/host.h"
#include "tools/paths/data_manager/data_folders.h"
#include "tools/paths/data_manager/sub_folders.h"

using namespace tesk;

char YgFileVersion[64] = "";
int YgPathFindTPL = 0;
int YgPathFindBDL = 0;

namespace {

using Candidate = FixedText<335>;

constexpr int kNoSuchFile = -1;

bool takeIfExists(const Candidate& candidate, char* name, int size)
{
    return candidate.isWhole() && platform::exists(candidate.c_str()) && storePath(name, size, candidate);
}

bool findIn(std::string_view folder, char* name, int size)
{
    return takeIfExists(joinPath<Candidate>(folder, name), name, size);
}

/// The first of the host's modes that is on chooses the one resolver that is asked.
bool findThroughHost(char* name, int size)
{
    char answer[Candidate::kSize] = "";
    if (host::kModeSwitch.askOr(0))
        host::kResolveInMode.notify(name, answer, Candidate::kSize);
    else if (host::kUsesFirstResolver.askOr(0))
        host::kFirstResolver.notify(name, answer, Candidate::kSize);
    else if (host::kUsesSecondResolver.askOr(0))
        host::kSecondResolver.notify(name, answer, Candidate::kSize);

    answer[Candidate::kSize - 1] = '\0';
    return answer[0] != '\0' && takeIfExists(Candidate(answer), name, size);
}

bool findInList(char* name, int size)
{
    if (DmPathFindSubDir(dataFolders.active.c_str(), name, size)) return true;
    DmPathVerify();
    for (const YkPathNode* entry = dataFolders.head; entry; entry = entry->next)
        if (DmPathFindSubDir(entry->path, name, size)) return true;
    return false;
}

enum class Finding { None, InDataFolders, Elsewhere };

Finding findAnywhere(char* name, int size)
{
    if (DmPathFind(name, size)) return Finding::InDataFolders;
    const bool isFound = YkPathFind(name, size) ||
                         YkPathFindPDM(name, size, YgFileVersion, sizeof YgFileVersion, YgGetLatestRev, 0);
    return isFound ? Finding::Elsewhere : Finding::None;
}

} // namespace

int DmPathFind(char* name, int size)
{
    if (orEmpty(name).empty()) return 0;
    if (findDelimiter(name, kSeparator) != kNotFound) return platform::exists(name);
    if (findThroughHost(name, size)) return 1;

    if (!dataFolders.active.empty()) {
        if (findIn(dataFolders.active, name, size)) return 1;
        if (dataFolders.checksActiveOnly) return 0;
    }
    return platform::exists(name) || (dataFolders.searchesList && findInList(name, size));
}

int DmPathFindSubDir(const char* entry, char* name, int size)
{
    if (findIn(folderOf(entry), name, size)) return 1;
    if (!isSubTree(entry)) return 0;

    const SubFolders below(folderOf(entry));
    for (int index = 0; index < below.count(); ++index)
        if (findIn(below.path(index), name, size)) return 1;
    return 0;
}

int DmFileFind(const char* name, int size, char* out)
{
    WorkPath request(findDelimiter(name, "/") == kNotFound ? "://" : "", name);
    if (request.isWhole() && host::kFindDocument.askOr(0, request.data()))
        return storePath(out, size, request);

    const bool isWhole = copyText(out, size, name);
    if (isWhole) turnSlashes(out);
    if (isWhole && (YgPathFindTPL || YgPathFindBDL) && YkPathFind(out, size)) return 1;
    const Finding finding = isWhole ? findAnywhere(out, size) : Finding::None;
    if (finding == Finding::None) {
        copyText(out, size, "");
        return 0;
    }
    // While the check-active-only flag is set, a document that a set active folder lacks is not found,
    // though the other lookups have been asked and `out` holds what they found.
    if (finding == Finding::Elsewhere && dataFolders.checksActiveOnly && !dataFolders.active.empty())
        return 0;

    WorkPath absolute;
    return YkPathReal(0, out, absolute.data(), WorkPath::kSize) == kOk && storePath(out, size, absolute);
}

int DmFileRead(int /*unused*/, const char* path)
{
    if (orEmpty(path).empty() || !platform::exists(path)) return kNoSuchFile;
    if (platform::mayRead(path)) return 1;
    logAlert(DmgrAlert::FileNotReadable, path);
    return 0;
}

int DmFileWrite(int /*unused*/, const char* path, int report)
{
    const int answer = YkFileWrite(path);
    if (answer == 0 && report) YkFileWriteError(path);
    return answer;
}

int DmFileRename(int /*unused*/, const char* source, const char* target)
{
    return YkFileMv(source, target);
}
