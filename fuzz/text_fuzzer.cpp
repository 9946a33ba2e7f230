// The text and path functions, on buffers without a byte to spare.
// An input is two bytes that choose the code page, a byte for the size, a first text, a line feed and a
// second text.
#include "harness.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace tesk::fuzz {
namespace {

/// A copy of `text` in a block of `size` bytes, or of as many as it needs. It has to stay terminated.
class Buffer {
public:
    // The block is filled with '#', so a function that loses the terminator finds no stray zero
    // behind the text. `YkStrByteLen` has to count the terminator, as `strcpy` writes it too.
    explicit Buffer(const char* text, int size = 0) : bytes_(std::max(YkStrByteLen(text), size), '#')
    {
        std::strcpy(bytes_.data(), text);
    }
    // A temporary Buffer dies at the end of the statement that made it, so this check follows
    // directly on the call under test.
    ~Buffer() { require(std::memchr(bytes_.data(), '\0', bytes_.size())); }
    operator char*() { return bytes_.data(); }

private:
    std::vector<char> bytes_;
};

void edit(const char* a, const char* b, int size)
{
    for (const auto function : {YkStrRem, YkStrRemZero, YkStrClean, YkStrProcNewline, YkStrIsHex})
        function(Buffer(a));
    // The stated size can be smaller than the text: with ten characters and a size of 4, the block
    // has 11 bytes but the function is told 4.
    for (const auto function : {YkStrTruncAt, YkStrTrunc, YkStrReplaceTabs}) function(Buffer(a, size), size);
    YkStrCpy(Buffer("", size), a, size);
    YkStrCat(Buffer(a, size), b, size);
    YkStrRemChar(Buffer(a), b[0], '\\');
    // The padded text may take `size` characters, and the terminator needs one byte more.
    YkStrPad(Buffer(a, size + 1), size);
    YkStrCenter(a, size, Buffer("", size + 1));
    YkStrTruncEnd(Buffer(a), size, b[0]);
    YkStrTruncAtDelim(Buffer(a), b);
    YkStrSuffix(Buffer(a, size), b, size);
    YkStrPrefix(a, '-', b, size, Buffer("", size));
    YkStrReplaceSub(Buffer(a, size), size, b, a);
    YkStrReplaceSub2(Buffer(a, 1024), size, 1, b);
    YkStrSub2(b, "", a, Buffer(a));
    // As `size` runs from 1 to 256, `size - 100` runs from -99 to 156, which tries negative values
    // as well.
    YkStrFmtLbl(a, YkStrlen(b), size - 100, size, 2, size, Buffer("", size + 1));
    YkStrFitToFrmt(a, b[0] & 3, size, b[0] / 4, std::vector<char>(size).data());
}

void inspect(const char* a, const char* b, int size)
{
    // Swapping the texts must reverse the order, but the two results may differ in magnitude, so
    // only their signs are compared.
    const auto sign = [](int value) { return std::clamp(value, -1, 1); };
    require(sign(YkStrCmpAlphaNum(a, b)) == -sign(YkStrCmpAlphaNum(b, a)));
    require(YkStrcasecmp(a, b) == YkStrcasecmp(b, a));
    YkStrncmp(a, b, size);
    YkStrstr(a, b);
    YkStrIsSub2(b, a);
    YkStrElem(a, size);
    YkStrFromCIFStr(a);

    int count = 3;
    YkStrParseUtil(a, b[0], '\\', size, std::vector<char>(3 * size).data(), &count);
    YkStrParse3(a, b, std::vector<char>(3 * 32).data(), &count);
    for (const auto convert : {YkStrToUTF8, YkStrFromUTF8}) {
        char* converted = nullptr;
        // The text is arbitrary, so conversion has to succeed even where the bytes are not valid
        // UTF-8. The result belongs to the caller.
        require(convert(a, &converted) == 0);
        std::free(converted);
    }
}

void treatAsPaths(const char* a, const char* b, int size)
{
    for (const auto function : {YkPathCheck, YkFileRmExt, yk_basename, yk_dirname}) function(Buffer(a));
    YkFileRmExt2(Buffer(a));
    YkFileExt(a);
    YkFileSetExt(Buffer(a, size), size, b);
    YkFileSetExt2(Buffer(a, size), b, size);
    // One spare byte, for the delimiter that may be added.
    YkPathAddDelim(Buffer(a, YkStrByteLen(a) + 1));
    YkPathCompose(Buffer(a, size), size, b, 0);
    YkPathName(a, size, Buffer("", size));
    YkPathDir(a, Buffer("", size), size);
    // No sizes are passed here, so the function itself has to keep within 3 bytes for the first
    // part and 256 for each other.
    YkPathSplit(a, Buffer("", 3), Buffer("", 256), Buffer("", 256), Buffer("", 256));
    YkPathExpand(a, Buffer("", size), size);
    YkPathReal(0, a, Buffer("", size), size);
    YkPathReal2(Buffer(a, size), size);
    YkPathFindIn(Buffer(a, size), size, b, 1);
    yk_fnmatch(b, a, size);
}

} // namespace

void run(const std::string& whole)
{
    const std::string input(useCodePageOf(whole));
    if (input.empty()) return;
    const int size = 1 + static_cast<unsigned char>(input[0]);
    // The search starts behind the size byte, which may itself be a line feed. The bytes 9, "ab",
    // line feed, "cd" give a size of 10, "ab" and "cd"; without a line feed, everything goes to
    // `a` and `b` is empty.
    const std::size_t split = std::min(input.find('\n', 1), input.size());
    Buffer a(input.substr(1, split - 1).c_str());
    Buffer b(input.substr(std::min(split + 1, input.size())).c_str());

    YkErrDisable();
    edit(a, b, size);
    inspect(a, b, size);
    treatAsPaths(a, b, size);
    YkErrEnable();
}

} // namespace tesk::fuzz
