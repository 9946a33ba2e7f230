#include "tesk/tools/posix.h"

#include "platform/directory_reader.h"
#include "platform/file_system.h"
#include "tools/files/directory_entry.h"
#include "tools/memory/block.h"
#include "tools/paths/path_text.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

using namespace tesk;

struct YsDir {
    std::optional<platform::DirectoryReader> reader;
    YsDirent entry;
};

namespace {

struct OpenDirectories {
    std::array<YsDir, 256> levels;
    std::size_t count = 0;
} opened;

/// The array that `ykscandir` hands out, while it is being filled.
class EntryArray {
public:
    EntryArray() = default;
    EntryArray(const EntryArray&) = delete;
    EntryArray& operator=(const EntryArray&) = delete;
    ~EntryArray()
    {
        std::for_each_n(entries_, count_, FreeBlock());
        freeAndClear(entries_);
    }

    bool append(const YsDirent& entry)
    {
        if (count_ == capacity_) {
            capacity_ = std::max(2 * capacity_, kFirstCapacity);
            if (!resize(entries_, capacity_)) return false;
        }
        YsDirent* const copy = allocate<YsDirent>().release();
        if (copy) *(entries_[count_++] = copy) = entry;
        return copy != nullptr;
    }

    /// @return the number of entries.
    int handOver(YsDirent*** out)
    {
        *out = std::exchange(entries_, nullptr);
        return std::exchange(count_, 0);
    }

private:
    static constexpr int kFirstCapacity = 64;

    YsDirent** entries_ = nullptr;
    int count_ = 0;
    int capacity_ = 0;
};

} // namespace

YsDir* ykopendir(const char* path)
{
    if (!platform::fileStatus(path) || !SystemPath(path).isWhole() || opened.count == opened.levels.size())
        return nullptr;
    YsDir& level = opened.levels[opened.count++];
    level.reader.emplace(path);
    return &level;
}

YsDirent* ykreaddir(YsDir* /*directory*/)
{
    if (opened.count == 0) return nullptr;
    YsDir& top = opened.levels[opened.count - 1];
    const auto* const found = top.reader->next();
    if (!found) return nullptr;
    top.entry = entryNamed(found->name);
    return &top.entry;
}

int ykclosedir(YsDir* /*directory*/)
{
    if (opened.count > 0) opened.levels[--opened.count].reader.reset();
    return kOk;
}

int ykscandir(const char* directory, YsDirent*** list, YsDirentFilter filter,
              int (*compare)(const void*, const void*))
{
    *list = nullptr;
    if (!joinPath<SystemPath>(orEmpty(directory), "*").isWhole()) return -1;

    EntryArray entries;
    platform::DirectoryReader reader(directory);
    while (const auto* const found = reader.next()) {
        YsDirent entry = entryNamed(found->name);
        if ((!filter || filter(&entry)) && !entries.append(entry)) return -1;
    }
    if (reader.hasFailed()) return -1;

    const int count = entries.handOver(list);
    if (compare && count > 1) std::qsort(*list, count, sizeof(void*), compare);
    return count;
}

int yk_alphasort(const void* a, const void* b)
{
    const auto nameOf = [](const void* slot) { return (*static_cast<const YsDirent* const*>(slot))->d_name; };
    return std::clamp(std::strcmp(nameOf(a), nameOf(b)), -1, 1);
}
