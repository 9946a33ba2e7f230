#include "tesk/tools/text_files.h"

#include "tesk/tools/text.h"
#include "tools/errors/text_folders.h"
#include "tools/files/stream.h"
#include "tools/memory/block.h"
#include "tools/settings/languages.h"

#include <algorithm>
#include <array>
#include <span>

using namespace tesk;

namespace {

constexpr int kMaxFiles = 130;
constexpr const char* kMissingText = " ";

struct YsMsgFile {
    int count = 0;
    Block<const char*> texts; ///< they point into the buffer
    Block<char> buffer;
    FixedText<255> name;
};

struct Loaded {
    std::array<YsMsgFile, kMaxFiles> files;
    int count = 0;
} loaded;

/// Reads a file into `buffer`, with a NUL after it. @return its bytes; none on failure.
std::span<char> readWhole(const char* path, Block<char>& buffer)
{
    Stream stream(path, "rb");
    const std::int64_t size = stream ? platform::streamSize(stream.get()).value_or(0) : 0;
    if (size < 2 || size >= INT32_MAX) return {};

    buffer = allocate<char>(size + 1);
    if (!buffer) return {};
    const std::span bytes(buffer.get(), size);
    buffer[size] = '\0';
    return stream.read(bytes).size() == bytes.size() ? bytes : std::span<char>();
}

std::span<char> withoutHeader(std::span<char> file)
{
    const std::string_view text(file.data(), file.size());
    std::size_t start = 0;
    while (start < text.size() && text[start] == '#')
        start = std::min(text.find_first_not_of(" \t\r\n", text.find('\n', start)), text.size());
    return file.subspan(start);
}

/// Turns the line ends into NULs. @return how many of the lines that have one are not for a language.
int terminateLines(std::span<char> data)
{
    int count = 0;
    std::size_t lineStart = 0;
    for (std::size_t index = 0; index < data.size(); ++index) {
        if (data[index] != '\n') continue;
        count += data[lineStart] != '[';
        data[index] = '\0';
        if (index > lineStart && data[index - 1] == '\r') data[index - 1] = '\0';
        lineStart = index + 1;
    }
    return count;
}

/// Finds the messages among terminated lines. Their indices are their positions, on which translated files
/// rely, so the oddities of this walk are part of the format: see docs/file-formats.md.
class MessageScanner {
public:
    /// A NUL must follow `data`.
    MessageScanner(std::string_view data, std::span<const char*> texts) : data_(data), texts_(texts) {}

    /// @return the number of messages.
    int scan()
    {
        for (std::size_t start = 0; start < data_.size();) {
            const std::size_t boundary = data_.find('\0', examine(start));
            start = boundary == kNotFound ? kNotFound : boundary + 1;
        }
        return static_cast<int>(count_);
    }

private:
    /// Deals with what follows a boundary. @return from where the next boundary is to be sought.
    std::size_t examine(std::size_t start)
    {
        const std::string_view rest = data_.substr(start);
        const bool isTagged = rest.substr(0, 2).find('[') != kNotFound;
        if (isTagged && (tag_.empty() || !startsWithIgnoringCase(rest, tag_))) return start;
        if (!isTagged) canTranslateLast_ = false;

        const std::size_t mark = data_.find_first_of(",#", start);
        if (mark == kNotFound) return kNotFound;
        if (data_[mark] == '#') return mark + 1;

        if (const char* text = data_.data() + mark + 1; *text != '\0') isTagged ? translate(text) : add(text);
        return mark + 2;
    }

    void add(const char* text)
    {
        if (count_ == texts_.size()) return; // the file has NULs of its own
        texts_[count_++] = text;
        canTranslateLast_ = true;
    }

    void translate(const char* text)
    {
        if (canTranslateLast_) texts_[count_ - 1] = text;
        canTranslateLast_ = false;
    }

    std::string_view data_;
    std::span<const char*> texts_;
    std::string_view tag_ = currentLanguage().tag;
    std::size_t count_ = 0;
    bool canTranslateLast_ = false;
};

/// Its count is 0 when the file cannot be read or holds no message.
YsMsgFile read(const char* path)
{
    YsMsgFile file;
    const std::span<char> data = withoutHeader(readWhole(path, file.buffer));
    const int lines = terminateLines(data);
    if (lines == 0) return {};

    const std::size_t room = lines + 1; // the last line needs no end
    file.texts = allocate<const char*>(room);
    if (file.texts) file.count = MessageScanner({data.data(), data.size()}, {file.texts.get(), room}).scan();
    return file;
}

} // namespace

int YkMsgLoadFile(const char* name, int* id)
{
    if (loaded.count == kMaxFiles) {
        YkPrintf("Unable to load more than %d message files.\n", kMaxFiles);
        return kFailure;
    }
    const std::optional<StoredPath> path = name ? findTextFile(name) : std::nullopt;
    if (!path) {
        YkPrintf("Unable to load message file %s.\n", orEmpty(name).data());
        return kFailure;
    }

    YsMsgFile file = read(path->c_str());
    if (file.count == 0) return kOk;
    file.name.append(name);
    *id = loaded.count++;
    loaded.files[*id] = std::move(file);
    return kOk;
}

const char* YkMsg(int id, int index)
{
    if (id < 0 || id >= loaded.count) return kMissingText;
    const YsMsgFile& file = loaded.files[id];
    return index >= 0 && index < file.count ? file.texts[index] : kMissingText;
}

const char* YkMsgFile(const char* name, int index)
{
    for (int id = 0; name && id < loaded.count; ++id)
        if (loaded.files[id].name.view() == name) return YkMsg(id, index);
    return nullptr;
}

int YkMsgFree()
{
    while (loaded.count > 0) loaded.files[--loaded.count] = {};
    return kOk;
}
