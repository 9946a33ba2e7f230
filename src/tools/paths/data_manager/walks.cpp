#include "tesk/tools/data_manager.h"

#include "tools/paths/data_manager/data_folders.h"
#include "tools/paths/data_manager/sub_folders.h"

#include <utility>

using namespace tesk;

namespace {

/// What is below the entry at which `DmPathGetSubDir` stands.
SubFolders currentSubTree;

} // namespace

int DmPathGet(int* first, char* out, int size)
{
    FolderCursor& cursor = dataFolders.entryWalk;
    const YkPathNode* const entry = std::exchange(*first, 0) ? cursor.restart() : cursor.advance();
    return resultOf(copyText(out, size, entry ? entry->path : "") && entry);
}

// The state is positive at the start, 0 between entries, and -k when k folders of a sub-tree have been given.
int DmPathGetSubDir(int* state, char* out, int size)
{
    if (!state || *state >= 0) currentSubTree = {};
    if (!state) return kOk;

    if (*state >= 0) {
        FolderCursor& cursor = dataFolders.folderWalk;
        const YkPathNode* const entry = std::exchange(*state, 0) > 0 ? cursor.restart() : cursor.advance();
        if (!entry) return kFailure;
        if (isSubTree(entry->path)) currentSubTree = SubFolders(folderOf(entry->path));
        if (currentSubTree.count() == 0) return resultOf(copyText(out, size, folderOf(entry->path)));
    }
    if (*state <= -currentSubTree.count()) return kFailure;

    const WorkPath folder = currentSubTree.path(-(*state)--);
    if (*state == -currentSubTree.count()) {
        *state = 0;
        currentSubTree = {};
    }
    return resultOf(copyText(out, size, folder));
}
