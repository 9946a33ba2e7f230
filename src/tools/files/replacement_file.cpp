/*
 * Creates a work file beside the target, takes its content by writing or by copying, then renames
 * it over the target. `isSound_` carries a failure through the later steps, and `ownsPath_` tells
 * the destructor whether the work file is still there to remove.
 */
#include "tools/files/replacement_file.h"

#include "platform/file_system.h"
#include "tesk/tools/files.h"
#include "tools/files/fresh_names.h"
#include "tools/result.h"

namespace tesk {

ReplacementFile::ReplacementFile(const char* target, platform::Content content) : target_(target)
{
    const auto old = platform::fileStatus(target);
    if (target_.isWhole() && (!old || old->isRegular())) stream_ = createFileBeside(target_, content, path_);
    isSound_ = ownsPath_ = static_cast<bool>(stream_);

    // A file that only its owner could read stays so.
    if (isSound_ && old) platform::setPermissions(path(), old->mode | platform::kWritable);
}

ReplacementFile::~ReplacementFile()
{
    if (!ownsPath_) return;
    stream_.close();
    platform::removeFile(path());
}

bool ReplacementFile::duplicate(const char* source)
{
    isSound_ = isSound_ && stream_.close() &&
               platform::duplicateFile(source, path(), platform::Existing::Replace) &&
               YkFileFixAtt(path_.data()) == kOk;
    // Append mode keeps the copied bytes; "wb" would empty the file.
    if (isSound_) stream_ = Stream(path(), "ab"); // for `finish` to commit
    return isSound_ = isSound_ && stream_;
}

bool ReplacementFile::finish()
{
    // A committed stream is closed and tests false, so `commit` may follow an earlier `finish`.
    return isSound_ = isSound_ && (!stream_ || stream_.commit());
}

bool ReplacementFile::commit()
{
    isSound_ = finish() && platform::renameFile(path(), target_.c_str());
    // After the rename the destructor must leave the path alone.
    if (isSound_) ownsPath_ = false;
    return isSound_;
}

} // namespace tesk
