#include "tesk/tools/journal.h"

#include "tesk/tools/files.h"
#include "tesk/tools/text.h"
#include "tools/errors/report.h"
#include "tools/files/stream.h"
#include "tools/host.h"
#include "tools/paths/path_list.h"
#include "tools/paths/path_text.h"

using namespace tesk;

namespace {

constexpr int kMostStartedFiles = 1001;

struct Journal {
    StoredPath path;                    ///< absolute; empty without a journal
    bool isNewFile = true;              ///< whether the next line replaces what the file holds
    YkPathNode* startedFiles = nullptr; ///< those written to in this process
    int startedCount = 0;
} journal;

void rememberFile()
{
    if (journal.startedCount == kMostStartedFiles)
        YkFprintf(stderr, "%s\n", message(ToolsMessage::TooManyJournalFiles));
    else if (insertPath(&journal.startedFiles, journal.path))
        ++journal.startedCount;
}

} // namespace

int YkJnlPathSet(const char* path)
{
    if (YkStrIsBlank(path)) {
        if (host::kKeepsJournal.askOr(0) == 0) journal.path = {};
        return kOk;
    }

    StoredPath absolute;
    if (YkPathErr(path, StoredPath::kSize, 1) != kOk ||
        YkPathReal(0, path, absolute.data(), StoredPath::kSize) != kOk)
        return kFailure;

    StoredPath folder;
    YkPathDir(absolute.c_str(), folder.data(), StoredPath::kSize);
    if (!YkFileExists(folder.c_str())) return failWith(ToolsAlert::NoJournalDirectory, folder.c_str());

    if (!equalIgnoringCase(absolute, journal.path)) {
        journal.path = absolute;
        journal.isNewFile = *findLink(&journal.startedFiles, absolute) == nullptr;
    }
    return kOk;
}

int YkJnlPrint(const char* text)
{
    if (journal.path.empty() || !text) return kOk;

    Stream file(journal.path.c_str(), journal.isNewFile ? "w" : "a+");
    if (!file) return kFailure;
    if (std::exchange(journal.isNewFile, false)) rememberFile();
    return resultOf(file.write(text) && file.write("\r\n") && file.close());
}

int YkJnlExit()
{
    freePaths(&journal.startedFiles);
    journal = {};
    return kOk;
}
