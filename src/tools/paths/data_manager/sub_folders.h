#pragma once

#include "tesk/tools/directories.h"
#include "tools/memory/block.h"
#include "tools/paths/path_text.h"

namespace tesk {

/// Every folder below a folder, in the order of `YkDirList`; none when it cannot be listed.
class SubFolders {
public:
    SubFolders() = default;
    explicit SubFolders(std::string_view top) : top_(top)
    {
        char* names = nullptr;
        if (YkDirList(top_.c_str(), kSlotSize, 1, &count_, &names) != kOk) count_ = 0;
        names_.reset(names);
    }

    int count() const { return count_; }
    WorkPath path(int index) const { return joinPath(top_, &names_[std::size_t{kSlotSize} * index]); }

private:
    static constexpr int kSlotSize = 256;

    WorkPath top_;
    Block<char> names_;
    int count_ = 0;
};

} // namespace tesk
