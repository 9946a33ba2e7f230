#include "platform/open_files.h"

#include "platform/posix/native_path.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tesk::platform {
namespace {

int descriptorOf(YkHandle file)
{
    return static_cast<int>(reinterpret_cast<std::intptr_t>(file)) - 1;
}

/// Whoever denies others to write holds a lock: a reader a shared one, a writer the only one. A writer who
/// does not deny it only checks that there is none. @return false when the file is in use.
bool takeShare(int descriptor, const OpenOptions& options)
{
    if (options.othersMayWrite && !options.writes) return true;
    if (flock(descriptor, (options.writes ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) return errno != EWOULDBLOCK;
    if (options.othersMayWrite) flock(descriptor, LOCK_UN);
    return true;
}

/// As on Windows, a directory cannot be opened, and write protection binds the superuser too.
bool isAllowed(int descriptor, const OpenOptions& options)
{
    struct stat status {};
    return fstat(descriptor, &status) == 0 && !S_ISDIR(status.st_mode) &&
           (!options.writes || (status.st_mode & S_IWUSR) != 0);
}

int openDescriptor(const char* path, const OpenOptions& options, int flags = 0)
{
    flags |= O_CLOEXEC | (!options.writes ? O_RDONLY : options.reads ? O_RDWR : O_WRONLY);
    if (options.creation != Creation::OpenExisting) flags |= O_CREAT;
    if (options.creation == Creation::CreateNew) flags |= O_EXCL;

    const int descriptor = open(NativePath(path).c_str(), flags, DEFFILEMODE);
    if (descriptor < 0 || (isAllowed(descriptor, options) && takeShare(descriptor, options)))
        return descriptor;
    close(descriptor);
    errno = EACCES;
    return -1;
}

std::FILE* streamOn(int descriptor, const char* mode)
{
    if (descriptor < 0) return nullptr;
    std::FILE* const stream = fdopen(descriptor, mode);
    if (!stream) close(descriptor);
    return stream;
}

} // namespace

std::FILE* openStream(const char* path, const char* mode)
{
    const char kind = mode[0];
    if (kind != 'r' && kind != 'w' && kind != 'a') {
        errno = EINVAL;
        return nullptr;
    }
    const bool isUpdate = std::strchr(mode, '+') != nullptr;
    const OpenOptions options{.reads = kind == 'r' || isUpdate,
                              .writes = kind != 'r' || isUpdate,
                              .creation = kind == 'r' ? Creation::OpenExisting : Creation::OpenOrCreate};
    const char plainMode[] = {kind, isUpdate ? '+' : '\0', '\0'};
    std::FILE* const stream = streamOn(openDescriptor(path, options, kind == 'a' ? O_APPEND : 0), plainMode);

    // Emptied only now that it is known not to be in use. A device cannot be, and need not.
    if (stream && kind == 'w' && ftruncate(fileno(stream), 0) != 0 && errno != EINVAL) {
        std::fclose(stream);
        return nullptr;
    }
    return stream;
}

std::FILE* createStream(const char* path, Content /*content*/)
{
    return streamOn(openDescriptor(path, {.reads = true, .writes = true, .creation = Creation::CreateNew}),
                    "w+");
}

std::FILE* createAnonymousStream()
{
    return std::tmpfile();
}

bool commitStream(std::FILE* stream)
{
    return std::fflush(stream) == 0 && (fsync(fileno(stream)) == 0 || errno == EINVAL);
}

std::optional<std::int64_t> streamSize(std::FILE* stream)
{
    struct stat status {};
    if (fstat(fileno(stream), &status) != 0) return std::nullopt;
    return status.st_size;
}

int seekStream(std::FILE* stream, std::int64_t offset, int origin)
{
    return fseeko(stream, offset, origin);
}

std::int64_t streamPosition(std::FILE* stream)
{
    return ftello(stream);
}

YkHandle openHandle(const char* path, const OpenOptions& options)
{
    return reinterpret_cast<YkHandle>(std::intptr_t{openDescriptor(path, options)} + 1);
}

bool flushHandle(YkHandle file)
{
    return fsync(descriptorOf(file)) == 0;
}

bool closeHandle(YkHandle file)
{
    return close(descriptorOf(file)) == 0;
}

void* mapView(YkHandle file, std::size_t size, bool isWritable)
{
    const int protection = isWritable ? PROT_READ | PROT_WRITE : PROT_READ;
    void* const view = mmap(nullptr, size, protection, MAP_SHARED, descriptorOf(file), 0);
    return view == MAP_FAILED ? nullptr : view;
}

bool unmapView(void* view, std::size_t size)
{
    return munmap(view, size) == 0;
}

} // namespace tesk::platform
