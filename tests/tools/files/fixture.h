#pragma once

#include "support/clock.h"
#include "support/fake_host.h"
#include "support/file_tree.h"
#include "support/installation.h"
#include "tesk/tools_api.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace tesk::test {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;

/// The number under which the runtime's text for `errno` is logged.
inline constexpr int kSystemError = 1;

/// Tools is started, and the current folder is empty.
class FileTest : public testing::Test {
protected:
    void SetUp() override
    {
        installTexts("installation/text");
        ASSERT_EQ(YkPathSet(fs::absolute("installation").string().c_str()), 0);
        const WithoutSignalHandlers guard;
        ASSERT_EQ(YkToolsInit(0, nullptr), 0);
        fs::create_directory("work");
        fs::current_path("work");
    }

private:
    TickingClock clock_;
};

/// A path for a function that writes to its argument; it lasts as long as the full expression.
inline char* writable(std::string&& path)
{
    return path.data();
}

/// A file of that size which takes no room on the disk.
inline void writeSparseFile(const char* path, std::int64_t size)
{
    std::FILE* stream = nullptr;
    ASSERT_EQ(YkFileOpen(&stream, path, "wb"), 0);
    ASSERT_EQ(YkFileSeek(stream, size - 1, SEEK_SET), 0);
    std::fputc('x', stream);
    EXPECT_EQ(YkFileTell(stream), size);
    YkFileClose(&stream, 1);
}

inline void writeProtect(const char* path)
{
    ASSERT_EQ(YkFileSetAttribute(writable(path), YK_ATTRIBUTE_READ), 0);
}

/// A stream from `YkFileOpen`, which is null when that failed.
class OpenFile {
public:
    OpenFile(const char* path, const char* mode) { YkFileOpen(&stream_, path, mode); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() { YkFileClose(&stream_, 1); }

    operator std::FILE*() const { return stream_; }

private:
    std::FILE* stream_ = nullptr;
};

} // namespace tesk::test
