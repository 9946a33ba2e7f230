#include "tesk/tools/files.h"

#include "platform/file_system.h"
#include "platform/open_files.h"
#include "tesk/host_api.h"
#include "tesk/tools/error_log.h"
#include "tesk/tools/paths.h"
#include "tesk/tools/posix.h"
#include "tools/errors/report.h"
#include "tools/host.h"
#include "tools/paths/path_text.h"

#include <cerrno>
#include <cstring>
#include <utility>

using namespace tesk;
using platform::kReadable;
using platform::kWritable;

namespace {

constexpr double kMegabyte = 1024 * 1024;

/// How the host is to show that a file cannot be written.
constexpr int kOperationEntry = 4;
constexpr int kShownMilliseconds = 5000;

std::optional<platform::FileStatus> statusOf(char* path)
{
    turnSlashes(path);
    return platform::fileStatus(path);
}

template <typename Record>
int readStatus(char* path, Record* record)
{
    using Size = decltype(record->st_size);
    if (!record) return -1;
    std::memset(record, 0, sizeof *record);
    const auto status = statusOf(path);
    if (!status) return -1;
    if (!std::in_range<Size>(status->size)) {
        errno = EOVERFLOW;
        return -1;
    }
    record->st_dev = record->st_rdev = status->device;
    record->st_mode = static_cast<std::uint16_t>(status->mode);
    record->st_nlink = static_cast<std::int16_t>(status->links);
    record->st_size = static_cast<Size>(status->size);
    record->accessTime = status->accessed;
    record->modificationTime = status->modified;
    record->creationTime = status->changed;
    return 0;
}

} // namespace

int ykstat(char* path, YsStat* status)
{
    return readStatus(path, status);
}

int ykstat64(char* path, YsStat64* status)
{
    return readStatus(path, status);
}

int YkFileExists(const char* path)
{
    return !trimmed(orEmpty(path)).empty() && platform::exists(path);
}

int YkPathIsDir(char* path)
{
    const auto status = statusOf(path);
    return status && status->isDirectory();
}

std::int64_t YkFileSize(char* path)
{
    const auto status = statusOf(path);
    return status ? status->size : 0;
}

std::int32_t YkFileLastWrite(const char* path)
{
    const auto status = platform::fileStatus(path);
    return status ? static_cast<std::int32_t>(status->modified) : 0;
}

int YkDiskInfo(const char* path, double* totalMegabytes, double* freeMegabytes)
{
    const auto space = platform::diskSpace(path ? path : ".");
    if (totalMegabytes) *totalMegabytes = space ? static_cast<double>(space->total) / kMegabyte : 0;
    if (freeMegabytes) *freeMegabytes = space ? static_cast<double>(space->available) / kMegabyte : 0;
    return resultOf(space.has_value());
}

int YkFileHide(const char* path)
{
    return resultOf(platform::setHidden(path, true));
}

int YkFileShow(const char* path)
{
    return resultOf(platform::setHidden(path, false));
}

int YkFileIsHide(const char* path)
{
    return platform::isHidden(path).value_or(true);
}

int YkFileFixAtt(char* path)
{
    return YkFileSetAttribute(path, YK_ATTRIBUTE_KEEP | YK_ATTRIBUTE_READ | YK_ATTRIBUTE_WRITE);
}

int YkFileGetAttribute(char* path, int* attributes)
{
    const auto status = statusOf(path);
    if (!status || !attributes) return kFailure;
    const int access = (status->mode & kReadable ? YK_ATTRIBUTE_READ : 0) |
                       (status->mode & kWritable ? YK_ATTRIBUTE_WRITE : 0);
    *attributes = access != 0 ? access : YK_ATTRIBUTE_NONE;
    return kOk;
}

int YkFileSetAttribute(char* path, int attributes)
{
    const auto status = statusOf(path);
    if (!status) return kFailure;
    unsigned mode = attributes & (YK_ATTRIBUTE_KEEP | YK_ATTRIBUTE_NONE) ? status->mode : 0;
    if (attributes & YK_ATTRIBUTE_READ) mode |= kReadable;
    if (attributes & YK_ATTRIBUTE_WRITE) mode |= kWritable;
    return resultOf(platform::setPermissions(path, mode));
}

int YkFileWrite(const char* path)
{
    if (!platform::exists(path)) return -1;
    if (!platform::mayWrite(path)) return 0;
    YkHandle file = platform::openHandle(path, {.reads = true, .writes = true, .othersMayRead = true});
    if (file) platform::closeHandle(file);
    return file != nullptr;
}

int YkFileWriteError(const char* path)
{
    const WorkPath text(message(ToolsMessage::FileNotWritable, orEmpty(path).data()));
    if (YerrLogInactive > 0) return resultOf(!text.empty());
    return EsSetTimeout(EsLog(kOperationEntry, EsGeneralGetName(), host::kLevelWarning, text.c_str()),
                        kShownMilliseconds);
}
