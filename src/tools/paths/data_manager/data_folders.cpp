#include "tools/paths/data_manager/data_folders.h"

#include "tesk/tools/data_manager.h"
#include "tools/errors/report.h"
#include "tools/host.h"
#include "tools/paths/path_list.h"

#include <optional>
#include <utility>

using namespace tesk;

DataFolders tesk::dataFolders;

namespace {

constexpr std::string_view kSubTreeMark = "\\...";

/// The entry for `folder`; none when it would be too long.
std::optional<StoredPath> entryFor(const char* folder, bool withSubTree)
{
    StoredPath entry;
    if (YkPathReal(0, folder, entry.data(), StoredPath::kSize) != kOk) return {};
    if (withSubTree && !isSubTree(entry)) entry = joinPath<StoredPath>(entry, kSubTreeMark.substr(1));
    return entry.isWhole() ? std::optional(entry) : std::nullopt;
}

void removeAt(YkPathNode** link)
{
    for (FolderCursor* cursor : {&dataFolders.entryWalk, &dataFolders.folderWalk, &dataFolders.verification})
        cursor->stepOff(*link);
    removePath(link);
}

} // namespace

YkPathNode* FolderCursor::restart()
{
    isAhead_ = false;
    return entry_ = dataFolders.head;
}

YkPathNode* FolderCursor::advance()
{
    if (!std::exchange(isAhead_, false) && entry_) entry_ = entry_->next;
    return entry_;
}

void FolderCursor::stepOff(const YkPathNode* removed)
{
    if (entry_ != removed) return;
    entry_ = removed->next;
    isAhead_ = true;
}

bool tesk::isSubTree(std::string_view entry)
{
    return entry.ends_with(kSubTreeMark) && isSingleByteAt(entry.data(), entry.size() - kSubTreeMark.size());
}

std::string_view tesk::folderOf(std::string_view entry)
{
    if (!isSubTree(entry)) return entry;

    // A root keeps its backslash: "C:" would be the current directory of that drive.
    const std::string_view folder = entry.substr(0, entry.size() - kSubTreeMark.size());
    return folder.empty() || folder.ends_with(':') ? entry.substr(0, folder.size() + 1) : folder;
}

void tesk::removeDataFolder(std::string_view entry)
{
    if (YkPathNode** const link = findLink(&dataFolders.head, entry); *link) removeAt(link);
}

int YkDmgrInit(int argumentCount, void* arguments)
{
    if (!loadModuleTexts(Module::Dmgr)) return kFailure;
    YkDmgrGlobal(argumentCount, arguments);
    return DmPathInit();
}

int YkDmgrGlobal(int /*argumentCount*/, void* /*arguments*/)
{
    dataFolders.active = {};
    dataFolders.checksActiveOnly = 0;
    dataFolders.searchesList = 1;
    return kOk;
}

int YkDmgrExit()
{
    DmPathFree();
    return DmPathGetSubDir(nullptr, nullptr, 0);
}

int YkDmgrErrID()
{
    return filesOf(Module::Dmgr).alerts;
}

int YkDmgrMsgID()
{
    return filesOf(Module::Dmgr).messages;
}

int DmPathSet(char* path, int atFront, int* added)
{
    *added = 0;
    DmPathActive(path);
    const bool withSubTree = isSubTree(path);
    if (withSubTree) path[folderOf(path).size()] = '\0';

    const std::optional<StoredPath> entry = entryFor(path, withSubTree);
    if (!entry) {
        host::showMessage(message(ToolsMessage::CannotAddPath, path).c_str());
        return kOk;
    }
    YkPathNode** const end = findLink(&dataFolders.head, *entry);
    if (*end) return kOk;

    *added = insertPath(atFront ? &dataFolders.head : end, *entry);
    return resultOf(*added);
}

int DmPathAdd(char* path)
{
    int added = 0;
    const int result = DmPathSet(path, 1, &added);
    return added ? DmPathSave(0) : result;
}

int DmPathDel(char* path)
{
    turnSlashes(path);
    removeDataFolder(orEmpty(path));
    return kOk;
}

void DmPathFree()
{
    while (dataFolders.head) removeAt(&dataFolders.head);
}

int DmPathIsLogged(char* path, int size)
{
    return YkPathReal2(path, size) == kOk && *findLink(&dataFolders.head, path);
}

int DmPathActive(const char* path)
{
    dataFolders.active = StoredPath(orEmpty(path));
    return resultOf(path && dataFolders.active.isWhole());
}

int DmPathActiveGet(char* out, int size)
{
    return resultOf(out && copyText(out, size, dataFolders.active));
}

int DmPathCheckActiveOnlyGet()
{
    return dataFolders.checksActiveOnly;
}

void DmPathCheckActiveOnlySet(int flag)
{
    dataFolders.checksActiveOnly = flag;
}

int DmPathSearchGet()
{
    return dataFolders.searchesList;
}

void DmPathSearchSet(int flag)
{
    dataFolders.searchesList = flag;
}
