#pragma once

#include "tools/files/stream.h"
#include "tools/paths/path_text.h"

namespace tesk {

/// The new content of a file, written beside it and swapped in when it is complete. Whatever fails, the
/// target is whole, in its old state or the new one, and no other file is left. The target need not exist,
/// but must not be a directory or a device. Nothing is logged here.
class ReplacementFile {
public:
    explicit ReplacementFile(const char* target, platform::Content content = platform::Content::Text);
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;
    ~ReplacementFile();

    /// Whether all has gone well so far. A failure is remembered, so it is enough to check `commit`.
    explicit operator bool() const { return isSound_; }

    /// Where the new content is until it is swapped in.
    const char* path() const { return path_.c_str(); }

    template <typename... Pieces>
    bool write(const Pieces&... pieces)
    {
        return isSound_ = isSound_ && (stream_.write(pieces) && ...);
    }

    /// In place of writing: takes the content, the time and the attributes of another file, but for
    /// its write protection.
    bool duplicate(const char* source);

    /// Ends the writing, and waits until the disk has the data.
    bool finish();

    /// Finishes, and swaps the new content in.
    bool commit();

private:
    WorkPath target_;
    WorkPath path_;
    Stream stream_;
    bool isSound_ = false;
    bool ownsPath_ = false;
};

} // namespace tesk
