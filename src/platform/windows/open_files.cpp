#include "platform/open_files.h"

#include "platform/windows/wide_path.h"

#include <cerrno>
#include <cwchar>
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>

namespace tesk::platform {
namespace {

std::FILE* createExclusively(const wchar_t* path, int flags)
{
    const int descriptor =
        _wsopen(path, _O_CREAT | _O_EXCL | _O_RDWR | _O_NOINHERIT | flags, _SH_DENYWR, _S_IREAD | _S_IWRITE);
    if (descriptor < 0) return nullptr;
    std::FILE* const stream = _fdopen(descriptor, flags & _O_TEXT ? "w+t" : "w+b");
    if (!stream) _close(descriptor);
    return stream;
}

DWORD disposition(Creation creation)
{
    if (creation == Creation::OpenExisting) return OPEN_EXISTING;
    return creation == Creation::CreateNew ? CREATE_NEW : OPEN_ALWAYS;
}

} // namespace

std::FILE* openStream(const char* path, const char* mode)
{
    return _wfsopen(WidePath(path).c_str(), WidePath(mode).c_str(), _SH_DENYWR);
}

std::FILE* createStream(const char* path, Content content)
{
    return createExclusively(WidePath(path).c_str(), content == Content::Text ? _O_TEXT : _O_BINARY);
}

std::FILE* createAnonymousStream()
{
    // Not `tmpfile`: this runtime puts its files into the root of the drive, where users may not write.
    constexpr unsigned kTries = 1000;
    wchar_t folder[MAX_PATH + 1];
    if (!succeeded(GetTempPathW(MAX_PATH + 1, folder) != 0)) return nullptr;

    static volatile LONG serial = 0;
    for (unsigned tries = 0; tries < kTries; ++tries) {
        wchar_t path[kPathCapacity];
        std::swprintf(path, kPathCapacity, L"%lstesk%lx.%lx", folder, GetCurrentProcessId(),
                      InterlockedIncrement(&serial));
        std::FILE* const stream = createExclusively(path, _O_BINARY | _O_TEMPORARY);
        if (stream || errno != EEXIST) return stream;
    }
    return nullptr;
}

bool commitStream(std::FILE* stream)
{
    return std::fflush(stream) == 0 && _commit(_fileno(stream)) == 0;
}

std::optional<std::int64_t> streamSize(std::FILE* stream)
{
    struct _stat64 status {};
    if (_fstat64(_fileno(stream), &status) != 0) return std::nullopt;
    return status.st_size;
}

int seekStream(std::FILE* stream, std::int64_t offset, int origin)
{
    return _fseeki64(stream, offset, origin);
}

std::int64_t streamPosition(std::FILE* stream)
{
    return _ftelli64(stream);
}

YkHandle openHandle(const char* path, const OpenOptions& options)
{
    const DWORD access = (options.reads ? GENERIC_READ : 0) | (options.writes ? GENERIC_WRITE : 0);
    const DWORD sharing =
        (options.othersMayRead ? FILE_SHARE_READ : 0) | (options.othersMayWrite ? FILE_SHARE_WRITE : 0);
    const HANDLE file = CreateFileW(WidePath(path).c_str(), access, sharing, nullptr,
                                    disposition(options.creation), FILE_ATTRIBUTE_NORMAL, nullptr);
    return succeeded(file != INVALID_HANDLE_VALUE) ? file : nullptr;
}

bool flushHandle(YkHandle file)
{
    return succeeded(FlushFileBuffers(file));
}

bool closeHandle(YkHandle file)
{
    return succeeded(CloseHandle(file));
}

void* mapView(YkHandle file, std::size_t size, bool isWritable)
{
    if (size == 0) return nullptr;
    const HANDLE mapping =
        CreateFileMappingW(file, nullptr, isWritable ? PAGE_READWRITE : PAGE_READONLY, 0, 0, nullptr);
    if (!mapping) return nullptr;
    void* const view = MapViewOfFile(mapping, isWritable ? FILE_MAP_WRITE : FILE_MAP_READ, 0, 0, size);
    CloseHandle(mapping); // the view keeps it alive
    return view;
}

bool unmapView(void* view, std::size_t /*size*/)
{
    return succeeded(UnmapViewOfFile(view));
}

} // namespace tesk::platform
