#include "platform/posix/native_path.h"

#include "platform/code_page.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tesk::platform {
namespace {

bool isSeparator(char byte)
{
    return byte == '\\' || byte == '/';
}

std::size_t firstCharacterSize(std::string_view text)
{
    return text.size() > 1 && isLeadByte(text[0]) && isTrailByte(text[1]) ? 2 : 1;
}

/// Takes the first name, which may be empty, and the separator after it off `path`.
std::string_view takeName(std::string_view& path)
{
    std::size_t end = 0;
    while (end < path.size() && !isSeparator(path[end])) end += firstCharacterSize(path.substr(end));
    const std::string_view name = path.substr(0, end);
    path.remove_prefix(std::min(end + 1, path.size()));
    return name;
}

unsigned takeCharacter(std::string_view& text)
{
    const std::size_t size = firstCharacterSize(text);
    unsigned character = 0;
    for (const unsigned char byte : text.substr(0, size)) character = character << 8 | byte;
    text.remove_prefix(size);
    return character;
}

bool isSameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    while (!a.empty() && !b.empty()) {
        const unsigned left = takeCharacter(a);
        const unsigned right = takeCharacter(b);
        if (left != right && upperCase(left) != upperCase(right)) return false;
    }
    return a.size() == b.size();
}

/// Takes the drive, or the server and share, off `path`.
std::string_view takeVolume(std::string_view& path)
{
    const std::string_view whole = path;
    if (path.size() >= 2 && path[1] == ':') {
        path.remove_prefix(2);
        return whole.substr(0, 2);
    }
    if (path.size() < 2 || !isSeparator(path[0]) || !isSeparator(path[1])) return {};
    path.remove_prefix(2);
    takeName(path);
    const std::string_view share = takeName(path);
    path = {share.end(), whole.end()};
    return {whole.begin(), share.end()};
}

bool isOurVolume(std::string_view volume)
{
    return volume.empty() || volume == "C:" || volume == "c:";
}

/// Joins names into a path and, as Windows does, resolves "." and ".." without asking the disk.
class PathBuilder {
public:
    PathBuilder(std::span<char> out, char separator) : out_(out), separator_(separator) {}

    void appendText(std::string_view text)
    {
        fits_ = fits_ && length_ + text.size() < out_.size();
        if (fits_) length_ += text.copy(out_.data() + length_, text.size());
    }

    /// Ends the root, above which ".." does not lead.
    void endRoot()
    {
        appendText({&separator_, 1});
        rootLength_ = length_;
    }

    void appendNames(std::string_view path)
    {
        while (!path.empty()) appendName(takeName(path));
    }

    void endWithSeparator()
    {
        if (length_ > rootLength_) appendText({&separator_, 1});
    }

    /// Terminates the text, which is empty when it did not fit. @return whether it did.
    bool finish()
    {
        if (length_ == 0) appendText(".");
        if (!out_.empty()) out_[fits_ ? length_ : 0] = '\0';
        if (!fits_) errno = ENAMETOOLONG;
        return fits_;
    }

private:
    void appendName(std::string_view name)
    {
        if (name.empty() || name == ".") return;
        if (name == ".." && depth_ > 0) {
            length_ = lengths_[--depth_];
        } else if (name != ".." || rootLength_ == 0) {
            fits_ = fits_ && depth_ < std::size(lengths_);
            if (fits_ && name != "..") lengths_[depth_++] = length_;
            endWithSeparator();
            appendText(name);
        }
    }

    std::span<char> out_;
    char separator_;
    std::size_t length_ = 0;
    std::size_t rootLength_ = 0;
    std::size_t lengths_[kPathCapacity / 2]; ///< of the text before each name that ".." can take back
    std::size_t depth_ = 0;
    bool fits_ = true;
};

bool isPresent(const char* native)
{
    struct stat status {};
    return lstat(native, &status) == 0;
}

/// Gives `name`, which ends `native`, the case that it has in its folder. @return whether it is there.
bool matchCase(const char* native, char* name)
{
    char folder[kPathCapacity] = ".";
    if (name != native) *std::copy(native, static_cast<const char*>(name), folder) = '\0';
    DIR* const entries = opendir(folder);
    if (!entries) return false;

    const dirent* entry = readdir(entries);
    while (entry && !isSameName(entry->d_name, name)) entry = readdir(entries);
    if (entry) std::memcpy(name, entry->d_name, std::strlen(name));
    closedir(entries);
    return entry != nullptr;
}

void matchCaseOfEachName(char* native)
{
    for (char* name = native + (*native == '/');;) {
        char* const slash = std::strchr(name, '/');
        if (slash) *slash = '\0';
        const bool isFound = isPresent(native) || matchCase(native, name);
        if (slash) *slash = '/';
        if (!isFound || !slash) return;
        name = slash + 1;
    }
}

bool endsWithSeparator(std::string_view path)
{
    unsigned last = 0;
    while (!path.empty()) last = takeCharacter(path);
    return last == '\\' || last == '/';
}

} // namespace

NativePath::NativePath(const char* path)
{
    bytes_[0] = '\0';
    std::string_view rest = path ? path : "";
    if (rest.empty() || !isOurVolume(takeVolume(rest))) return;

    PathBuilder builder(bytes_, '/');
    if (!rest.empty() && isSeparator(rest[0])) builder.endRoot();
    builder.appendNames(rest);
    if (builder.finish() && !isPresent(bytes_)) matchCaseOfEachName(bytes_);
}

bool fromNativePath(std::string_view native, std::span<char> out)
{
    PathBuilder builder(out, '\\');
    if (native.starts_with('/')) {
        builder.appendText("C:");
        builder.endRoot();
    }
    builder.appendNames(native);
    return builder.finish();
}

bool absolutePath(const char* path, std::span<char> out)
{
    std::string_view rest = path;
    const std::string_view volume = takeVolume(rest);
    const bool isRelative = isOurVolume(volume) && (rest.empty() || !isSeparator(rest[0]));
    char current[kPathCapacity] = "";
    if (isRelative && !getcwd(current, sizeof current)) return false;

    PathBuilder builder(out, '\\');
    if (volume.size() > 2) {
        builder.appendText("\\\\");
        std::string_view share = volume.substr(2);
        builder.appendText(takeName(share));
        builder.appendText("\\");
        builder.appendText(share);
    } else {
        builder.appendText(volume.empty() ? "C:" : volume);
    }
    builder.endRoot();
    builder.appendNames(current);
    builder.appendNames(rest);
    if (endsWithSeparator(rest)) builder.endWithSeparator();
    return builder.finish();
}

} // namespace tesk::platform
