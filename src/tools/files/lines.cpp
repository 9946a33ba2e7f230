#include "tesk/tools/streams.h"

#include "tesk/tools/text.h"
#include "tools/errors/report.h"
#include "tools/files/lines.h"
#include "tools/files/stream.h"
#include "tools/paths/path_text.h"

#include <algorithm>
#include <cstring>

using namespace tesk;

namespace {

/// A longer line is read in pieces.
constexpr int kLongestLine = 1022;

constexpr int kSameText = 0;
constexpr int kDifferentText = 1;
constexpr int kCannotCompare = 2;

bool isTextByte(unsigned char byte)
{
    return byte >= ' ' ? byte != 0xFF : byte == '\t' || byte == '\n' || byte == '\f' || byte == '\r';
}

bool readsOnlyText(Stream& file)
{
    char buffer[4096];
    std::string_view bytes = file.read(buffer);
    while (!bytes.empty() && std::all_of(bytes.begin(), bytes.end(), isTextByte)) bytes = file.read(buffer);
    return bytes.empty();
}

int checkIsText(const char* path)
{
    Stream file(path, "rb");
    if (!file) return failWith(ToolsAlert::CannotOpenFile, path);
    return readsOnlyText(file) && !file.hasFailed() ? kOk : failWith(ToolsAlert::CannotReadFile, path);
}

/// The next byte of a binary stream as Windows reads text: CR LF is a line feed, and Ctrl-Z is the end.
int nextTextByte(std::FILE* stream)
{
    const int byte = std::getc(stream);
    if (byte != '\r') return byte == kControlZ ? EOF : byte;

    const int following = std::getc(stream);
    if (following == '\n') return following;
    std::ungetc(following, stream);
    return byte;
}

/// Reads past a line, or past the next `kLongestLine` bytes of a longer one. A line that is just that long
/// ends with its line end, not before it. @return false at the end of the stream.
bool skipLine(std::FILE* stream)
{
    char text[kLongestLine + 1];
    if (!std::fgets(text, sizeof text, stream)) return false;
    if (std::strlen(text) == kLongestLine && text[kLongestLine - 1] != '\n') {
        const int next = std::getc(stream);
        if (next != '\n' && next != EOF) std::ungetc(next, stream);
    }
    return true;
}

} // namespace

bool tesk::holdsBinaryData(const char* path)
{
    Stream file(path, "rb");
    return file && !readsOnlyText(file);
}

char* YkFileGetLine(char* buffer, int size, std::FILE* stream)
{
    if (!buffer || size < 1 || !stream || !std::fgets(buffer, size, stream)) return nullptr;
    YkStrDelRtn(buffer);
    YkStrReplaceTabs(buffer, size);
    return buffer;
}

int YkFileNextLine(std::FILE* stream, int size, char* buffer)
{
    if (!buffer || size < 1) return 0;
    // A buffer without room for a character would never reach the end.
    const bool isRead = stream && size > 2 && std::fgets(buffer, size - 1, stream);
    if (isRead)
        YkStrRemNL(buffer);
    else
        *buffer = '\0';
    return isRead;
}

int YkFileGoTo(std::FILE* stream, int line)
{
    if (!stream) return kFailure;
    std::rewind(stream);
    int count = 0;
    while (count < line && skipLine(stream)) ++count;
    return line >= 1 && count == line ? kOk : failWith(ToolsAlert::NoSuchLine, line);
}

int YkFileRead(char* path, int (*onLine)(char* line))
{
    if (!path || !onLine) return kFailure;
    turnSlashes(path);
    if (checkIsText(path) != kOk) return kFailure;
    const Stream file(path, "r");
    if (!file) return failWith(ToolsAlert::CannotOpenFile, path);

    char line[kLongestLine + 1];
    while (std::fgets(line, sizeof line, file.get())) {
        YkStrRem(line);
        if (line[0] == '\0' || line[0] == '#') continue;
        if (const int result = onLine(line)) return result;
    }
    return file.hasFailed() ? failWith(ToolsAlert::CannotReadFile, path) : kOk;
}

int YkFileDiff(const char* a, const char* b)
{
    const Stream first(a, "rb");
    const Stream second(b, "rb");
    if (!first || !second) return kCannotCompare;

    int byte = 0;
    bool isSame = true;
    while (isSame && byte != EOF) {
        byte = nextTextByte(first.get());
        isSame = byte == nextTextByte(second.get());
    }
    if (first.hasFailed() || second.hasFailed()) return kCannotCompare;
    return isSame ? kSameText : kDifferentText;
}
