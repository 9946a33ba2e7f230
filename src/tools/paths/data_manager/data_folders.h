// The data manager's state, shared by the files of this folder.
#pragma once

#include "tesk/tools/paths.h"
#include "tools/paths/path_text.h"

#include <string_view>

namespace tesk {

/// A place in the list that outlives the removal of its entry.
class FolderCursor {
public:
    /// Both return the entry they arrive at; null at the end.
    YkPathNode* restart();
    YkPathNode* advance();

    void stepOff(const YkPathNode* removed);

private:
    YkPathNode* entry_ = nullptr;
    bool isAhead_ = false; ///< it is on the successor of a removed entry, which it has yet to return
};

struct DataFolders {
    YkPathNode* head = nullptr;
    StoredPath active;
    int checksActiveOnly = 0;
    int searchesList = 1;

    // One for each walk that can be under way.
    FolderCursor entryWalk, folderWalk, verification;
};

extern DataFolders dataFolders;

bool isSubTree(std::string_view entry);

/// The folder that an entry names, without the mark of a sub-tree.
std::string_view folderOf(std::string_view entry);

void removeDataFolder(std::string_view entry);

/// Offers to drop the entries that are missing or slow, once per process and only when the host wants it.
void DmPathVerify();

} // namespace tesk
