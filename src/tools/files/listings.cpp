#include "tesk/tools/directories.h"

#include "platform/directory_reader.h"
#include "platform/file_system.h"
#include "tesk/tools/file_names.h"
#include "tools/files/directory_entry.h"
#include "tools/files/system_failure.h"
#include "tools/memory/block.h"
#include "tools/paths/expansion.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <utility>

using namespace tesk;
using Entry = platform::DirectoryReader::Entry;

namespace {

constexpr int kDefaultSlotSize = 255;
constexpr int kIteratorSlotSize = 256;

/// The listing that `YkFileNext` steps through.
struct FileIterator {
    Block<char> names;
    int count = 0;
    int taken = 0;
} iterator;

/// The directories from the top of a walk down to the one that it is listing, innermost first. A walk that
/// entered one of them again would go round for ever. Only a directory that the walk reached through a
/// possible alias, or below one, can be one of them; the identity of each is asked only then, and once.
class WayDown {
public:
    static WayDown top(const SystemPath& folder) { return WayDown(folder, nullptr, false); }

    /// The directory `folder` below this one, which the walk reached by `entry`.
    WayDown below(const SystemPath& folder, const Entry& entry) const
    {
        return WayDown(folder, this, mayRepeat_ || entry.mayBeAlias);
    }

    /// Whether this directory is one of those above it, reached again through a link or a mount.
    bool isRepeated() const
    {
        if (!mayRepeat_ || !identity()) return false;
        for (const WayDown* step = above_; step; step = step->above_)
            if (step->identity() == identity() && isSameAs(*step)) return true;
        return false;
    }

private:
    /// Asked again only where the identities may belong to two directories.
    bool isSameAs(const WayDown& other) const
    {
        return !identity()->isAmbiguous || platform::isSameFile(folder_.c_str(), other.folder_.c_str());
    }

    const std::optional<platform::FileIdentity>& identity() const
    {
        if (!isAsked_) identity_ = platform::fileIdentity(folder_.c_str());
        isAsked_ = true;
        return identity_;
    }

    WayDown(const SystemPath& folder, const WayDown* above, bool mayRepeat)
        : folder_(folder), above_(above), mayRepeat_(mayRepeat)
    {
    }

    const SystemPath& folder_;
    const WayDown* above_;
    bool mayRepeat_;
    mutable std::optional<platform::FileIdentity> identity_;
    mutable bool isAsked_ = false;
};

/// Gathers the names that `selects(folder, entry)` accepts into slots, each directory before its contents.
template <typename Selector>
class Listing {
public:
    Listing(Selector& selects, int slotSize, bool recurses)
        : selects_(selects), slotSize_(slotSize != 0 ? slotSize : kDefaultSlotSize), recurses_(recurses)
    {
    }
    Listing(const Listing&) = delete;
    Listing& operator=(const Listing&) = delete;
    ~Listing() { freeAndClear(names_); }

    int run(const char* directory, int* count, char** names)
    {
        const SystemPath folder(directory);
        if (slotSize_ < 0 || !folder.isWhole() || !platform::fileStatus(directory)) return kFailure;
        const Outcome outcome = list(folder, "", WayDown::top(folder));
        if (outcome == Outcome::Unreadable) return failWithSystemError();
        if (outcome == Outcome::OutOfMemory) return kFailure;
        *count = count_;
        *names = std::exchange(names_, nullptr);
        return kOk;
    }

private:
    enum class Outcome { Listed, Unreadable, OutOfMemory };

    static constexpr int kLeastGrowth = 50;

    /// `prefix` is the way from the top directory to `folder`, and `way` leads from `folder` up to the top.
    Outcome list(const SystemPath& folder, std::string_view prefix, const WayDown& way)
    {
        platform::DirectoryReader reader(folder.c_str());
        while (const Entry* const entry = reader.next()) {
            if (isDotName(entry->name)) continue;
            const auto relative = joinPath<SystemPath>(prefix, entry->name);
            if (selects_(folder, *entry) && !append(relative)) return Outcome::OutOfMemory;
            if (!recurses_ || !entry->isDirectory) continue;

            const auto inner = joinPath<SystemPath>(folder, entry->name);
            if (!inner.isWhole()) continue;
            const WayDown below = way.below(inner, *entry);
            if (!below.isRepeated() && list(inner, relative, below) == Outcome::OutOfMemory)
                return Outcome::OutOfMemory;
        }
        if (!reader.hasFailed()) return Outcome::Listed;
        return errno == ENOMEM ? Outcome::OutOfMemory : Outcome::Unreadable;
    }

    bool append(std::string_view name)
    {
        if (count_ == capacity_) {
            capacity_ += std::max(kLeastGrowth, capacity_ / 2);
            if (!resize(names_, std::int64_t{capacity_} * slotSize_)) return false;
        }
        copyText(names_ + count_++ * slotSize_, slotSize_, name);
        return true;
    }

    Selector& selects_;
    int slotSize_;
    bool recurses_;
    char* names_ = nullptr;
    int count_ = 0;
    int capacity_ = 0;
};

/// Accepts the files whose name fits a pattern as it is written, all in lower case or all in capitals;
/// without a pattern, the product's documents.
class FilePattern {
public:
    explicit FilePattern(const char* pattern)
        : pattern_(pattern), lower_(withLetters(pattern, 'A', 'a')), upper_(withLetters(pattern, 'a', 'A'))
    {
    }

    bool operator()(const SystemPath& /*folder*/, const Entry& entry) const
    {
        if (!entry.isFile) return false;
        if (!pattern_) return YkFileValidExt(entry.name);
        const auto fits = [&](const char* pattern) { return yk_fnmatch(pattern, entry.name, 0) == 0; };
        return fits(pattern_) || (lower_.isWhole() && (fits(lower_.c_str()) || fits(upper_.c_str())));
    }

private:
    using Copy = FixedText<1024>;

    /// `pattern` with each letter of the alphabet that starts at `from` taken from the one at `to`.
    static Copy withLetters(const char* pattern, char from, char to)
    {
        constexpr int kLetters = 26;
        Copy copy(orEmpty(pattern));
        for (std::size_t index = 0; copy.data()[index] != '\0'; ++index) {
            char& byte = copy.data()[index];
            if (byte >= from && byte < from + kLetters && isSingleByteAt(copy.c_str(), index))
                byte = static_cast<char>(byte - from + to);
        }
        return copy;
    }

    const char* pattern_;
    Copy lower_;
    Copy upper_;
};

/// Lists the files of `pattern` that `filter` accepts too. A filter is given only a name, so it has to run
/// with the folder of that file as the current directory.
int listFiltered(const char* directory, const FilePattern& pattern, YsDirentFilter filter, int slotSize,
                 bool recurses, int* count, char** names)
{
    const auto top = absoluteForm(directory);
    char previous[platform::kPathCapacity];
    if (!top || !platform::currentDirectory(previous)) return failWithSystemError();

    SystemPath entered;
    auto selects = [&](const SystemPath& folder, const Entry& entry) {
        if (!pattern(folder, entry)) return false;
        if (entered.view() != folder.view() && !platform::changeDirectory(folder.c_str())) return false;
        entered = folder;
        YsDirent record = entryNamed(entry.name);
        return filter(&record) != 0;
    };
    const int result = Listing(selects, slotSize, recurses).run(top->c_str(), count, names);
    if (!entered.empty()) platform::changeDirectory(previous);
    return result;
}

} // namespace

int YkDirList(const char* directory, int slotSize, int recurse, int* count, char** names)
{
    *count = 0;
    *names = nullptr;
    const auto top = withBackslashes<FixedText<kLongestStoredPath>>(orEmpty(directory));
    if (!top.isWhole()) return kFailure;
    auto selects = [](const SystemPath& /*folder*/, const Entry& entry) { return entry.isDirectory; };
    return Listing(selects, slotSize, recurse != 0).run(top.c_str(), count, names);
}

int YkFileGlob(char* directory, const char* pattern, YsDirentFilter filter, int slotSize, int* count,
               char** names, int recurse)
{
    *count = 0;
    *names = nullptr;
    if (orEmpty(directory).empty()) return kFailure;
    turnSlashes(directory);
    const FilePattern selects(pattern);
    if (filter) return listFiltered(directory, selects, filter, slotSize, recurse != 0, count, names);
    return Listing(selects, slotSize, recurse != 0).run(directory, count, names);
}

int YkFileList(char* directory, const char* pattern, int slotSize, int /*unused*/, int* count, char** names)
{
    return YkFileGlob(directory, pattern, nullptr, slotSize, count, names, 0);
}

int YkFileFindFirst(char* directory, const char* pattern, int size, char* out)
{
    int count = 0;
    char* names = nullptr;
    YkFileList(directory, pattern, size, 0, &count, &names);
    const Block<char> owner(names);
    copyText(out, size, count > 0 ? names : "");
    return count > 0;
}

int YkFileNext(int recurse, char* directory, const char* pattern, int* restart, char* out, int size)
{
    if (orEmpty(directory).empty()) {
        iterator = {};
        return 0;
    }
    if (restart && std::exchange(*restart, 0) != 0) {
        int count = 0;
        char* names = nullptr;
        YkFileGlob(directory, pattern, nullptr, kIteratorSlotSize, &count, &names, recurse);
        iterator = {Block<char>(names), count};
    }
    if (iterator.taken == iterator.count) return 0;
    const char* const name = &iterator.names[iterator.taken++ * kIteratorSlotSize];
    if (out) copyText(out, size, name);
    return 1;
}

int YkFileIsNotDir(YsDirent* entry)
{
    const auto status = entry ? platform::fileStatus(entry->d_name) : std::nullopt;
    return status && !status->isDirectory();
}
