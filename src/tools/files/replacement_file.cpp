#include "tools/files/replacement_file.h"

#include "platform/file_system.h"
#include "tools/files/fresh_names.h"

namespace tesk {

ReplacementFile::ReplacementFile(const char* target, platform::Content content) : target_(target)
{
    if (target_.isWhole()) stream_ = createFileBeside(target_, content, path_);
    isSound_ = ownsPath_ = static_cast<bool>(stream_);

    // A file that only its owner could read stays so.
    if (const auto old = isSound_ ? platform::fileStatus(target) : std::nullopt)
        platform::setPermissions(path(), old->mode | platform::kWritable);
}

ReplacementFile::~ReplacementFile()
{
    if (!ownsPath_) return;
    stream_.close();
    platform::setPermissions(path(), platform::kWritable); // a duplicate may be write-protected
    platform::removeFile(path());
}

bool ReplacementFile::duplicate(const char* source)
{
    return isSound_ = isSound_ && stream_.close() &&
                      platform::duplicateFile(source, path(), platform::Existing::Replace);
}

bool ReplacementFile::finish()
{
    return isSound_ = isSound_ && (!stream_ || stream_.commit());
}

bool ReplacementFile::commit()
{
    isSound_ = finish() && platform::renameFile(path(), target_.c_str());
    if (isSound_) ownsPath_ = false;
    return isSound_;
}

} // namespace tesk
