/*
 * Opens, closes and positions streams and handles through the platform layer, and reads whole
 * streams into one allocated block. `YkFileToMem` is the plain case of `YkFileToMem2`, which hands
 * the work to `load`; size and block stay zero and null unless that succeeds.
 */
#include "tesk/tools/streams.h"

#include "tools/errors/report.h"
#include "tools/files/stream.h"
#include "tools/files/system_failure.h"
#include "tools/memory/block.h"

using namespace tesk;

namespace {

/// Leaves room in an int for the bytes around the data.
constexpr std::int64_t kTooLargeToLoad = 0x7FFFFFFC;

int load(std::FILE* stream, char lead, bool addsNul, int* size, char** out)
{
    // Buffered writes go out first, so that a size taken from the file counts them.
    std::fflush(stream);
    const auto length = platform::streamSize(stream);
    if (!length) return failWithSystemError();
    // The longest length let through is 0x7FFFFFFB; with both extra bytes the total is 0x7FFFFFFD,
    // which still fits.
    if (*length >= kTooLargeToLoad) return failWith(ToolsAlert::FileTooLarge);

    // For 10 bytes with a lead and a NUL the total is 12: the lead at 0, the data from 1 to 10,
    // the NUL at 11. An empty stream with neither gives 0, which `allocate` refuses.
    const int total = static_cast<int>(*length) + (lead != '\0') + addsNul;
    Block<char> block = allocate<char>(total);
    if (!block) return kFailure;

    char* data = block.get();
    if (lead != '\0') *data++ = lead;
    const auto count = static_cast<std::size_t>(*length);
    // Reads from the start wherever the caller had left the position, which is not put back.
    if (platform::seekStream(stream, 0, SEEK_SET) != 0 || std::fread(data, 1, count, stream) != count)
        return failWithSystemError();
    if (addsNul) data[count] = '\0';

    *size = total;
    *out = block.release();
    return kOk;
}

} // namespace

int YkFileOpen(std::FILE** out, const char* name, const char* mode)
{
    if (!out) return kFailure;
    *out = name && mode ? platform::openStream(name, mode) : nullptr;
    return resultOf(*out != nullptr);
}

void YkFileClose(std::FILE** stream, int flush)
{
    if (!stream || !*stream) return;
    if (flush) std::fflush(*stream);
    // The caller's pointer is cleared, so closing again does nothing.
    std::fclose(std::exchange(*stream, nullptr));
}

int YkFileOpenEx(YkHandle* out, const char* name, int flags)
{
    if (!out || !name || (flags & (YK_FILE_CREATE_NEW | YK_FILE_OPEN_EXISTING)) == 0) return kFailure;
    using platform::Creation;
    // When both creation flags are set, opening an existing file wins.
    YkHandle file = platform::openHandle(
        name, {.reads = (flags & YK_FILE_READ) != 0,
               .writes = (flags & YK_FILE_WRITE) != 0,
               .othersMayRead = (flags & YK_FILE_SHARE_READ) != 0,
               .othersMayWrite = (flags & YK_FILE_SHARE_WRITE) != 0,
               .creation = flags & YK_FILE_OPEN_EXISTING ? Creation::OpenExisting : Creation::CreateNew});
    if (!file) return kFailure;
    *out = file;
    return kOk;
}

void YkFileCloseEx(YkHandle* handle)
{
    if (handle && *handle) platform::closeHandle(std::exchange(*handle, nullptr));
}

int YkFileSeek(std::FILE* stream, std::int64_t offset, int origin)
{
    return stream ? platform::seekStream(stream, offset, origin) : -1;
}

std::int64_t YkFileTell(std::FILE* stream)
{
    return stream ? platform::streamPosition(stream) : -1;
}

std::FILE* YkFileTmp()
{
    std::FILE* const stream = platform::createAnonymousStream();
    if (!stream) failWithSystemError();
    return stream;
}

int YkFileToMem(std::FILE* stream, int close, int* size, char** block)
{
    return YkFileToMem2(stream, '\0', 1, close, size, block);
}

int YkFileToMem2(std::FILE* stream, char lead, char addNul, int close, int* size, char** block)
{
    *size = 0;
    *block = nullptr;
    // Closes the stream on return, after a failed load too; without `close` it owns nothing and
    // the stream stays the caller's.
    const Stream closedAtEnd(close ? stream : nullptr);
    return stream ? load(stream, lead, addNul != 0, size, block) : kFailure;
}
