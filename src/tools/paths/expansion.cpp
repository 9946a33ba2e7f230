#include "tools/paths/expansion.h"

#include "platform/file_system.h"
#include "tesk/tools/paths.h"
#include "tesk/tools/posix.h"
#include "tools/errors/report.h"

#include <cstdlib>

using namespace tesk;

namespace {

using LongPath = FixedText<platform::kPathCapacity>;

/// A path with "~" and its variables replaced.
class Expansion {
public:
    explicit Expansion(std::string_view path)
    {
        const auto turned = withBackslashes<LongPath>(path.empty() ? "." : path);
        isPathWhole_ = turned.isWhole();

        std::string_view rest = turned;
        if (rest.starts_with('~')) {
            const std::string_view user = takeUpTo(kSeparator, rest);
            substitute(user, user == "~" ? "HOME" : "USERPROFILE");
        }
        for (text_.append(takeUpTo("$", rest)); !rest.empty(); text_.append(takeUpTo("$", rest))) {
            const std::string_view reference = takeUpTo(kSeparator, rest);
            substitute(reference, reference.substr(1));
        }
    }

    const LongPath& text() const { return text_; }
    bool isWhole() const { return isPathWhole_ && text_.isWhole(); }
    bool isResolved() const { return isResolved_; }

private:
    static std::string_view takeUpTo(std::string_view delimiter, std::string_view& text)
    {
        const std::string_view taken = text.substr(0, findDelimiter(text, delimiter));
        text.remove_prefix(taken.size());
        return taken;
    }

    void substitute(std::string_view reference, std::string_view variable)
    {
        const char* const value = variable.empty() ? nullptr : std::getenv(LongPath(variable).c_str());
        text_.append(value ? value : reference);
        isResolved_ = isResolved_ && value;
    }

    LongPath text_;
    bool isPathWhole_ = true;
    bool isResolved_ = true;
};

/// Stores the absolute form of `path`, or `path` itself when that has more than `limit` bytes; either is cut
/// to `size`. @return whether `out` holds the whole absolute form.
bool storeAbsolute(const char* path, int limit, char* out, int size)
{
    WorkPath absolute;
    if (!platform::absolutePath(path, std::span(absolute.data(), limit + 1))) {
        copyText(out, size, path);
        return false;
    }
    if (!copyText(out, size, absolute)) return false;
    platform::expandShortNames(std::span(out, size));
    return true;
}

int storeRealPath(bool report, const char* path, int limit, char* out, int size)
{
    if (!path || !out) return kFailure;
    const Expansion expansion(path);
    if (report && !expansion.isResolved()) logAlert(ToolsAlert::CannotExpandPath, path);
    return resultOf(storeAbsolute(expansion.text().c_str(), limit, out, size) && expansion.isWhole());
}

} // namespace

namespace tesk {

std::optional<WorkPath> absoluteForm(const char* path)
{
    WorkPath absolute;
    if (!storeAbsolute(path, WorkPath::kSize - 1, absolute.data(), WorkPath::kSize)) return std::nullopt;
    return absolute;
}

std::optional<WorkPath> realPath(const char* path)
{
    WorkPath real;
    if (storeRealPath(true, path, WorkPath::kSize - 1, real.data(), WorkPath::kSize) == kOk) return real;
    if (path) logPathTooLong(path, WorkPath::kSize);
    return std::nullopt;
}

} // namespace tesk

char* YkPathExpand(const char* path, char* out, int size)
{
    if (!path || !out) return nullptr;
    const Expansion expansion(path);
    return copyText(out, size, expansion.text()) && expansion.isWhole() && expansion.isResolved() ? out
                                                                                                  : nullptr;
}

int YkPathReal(int report, const char* path, char* out, int size)
{
    return storeRealPath(report != 0, path, kLongestStoredPath, out, size);
}

int YkPathReal2(char* path, int size)
{
    return storeRealPath(true, path, WorkPath::kSize - 1, path, size);
}

char* yk_realpath(const char* path, char* out, int size)
{
    if (out) storeAbsolute(orEmpty(path).data(), kLongestStoredPath, out, size);
    return out;
}
