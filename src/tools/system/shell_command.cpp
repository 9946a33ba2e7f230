// Running a command and passing on its error output.
#include "tesk/tools/processes.h"

#include "platform/descriptors.h"
#include "platform/process.h"
#include "platform/threads.h"
#include "tesk/host_api.h"
#include "tools/errors/report.h"
#include "tools/host.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <utility>

using namespace tesk;
using namespace tesk::platform;

namespace {

constexpr int kQuietModes = 1 | 2;

/// Catches what is written to standard error, by child processes too. A thread empties the pipe all the
/// while, so that no writer blocks. It polls, because a program that a command leaves running keeps the pipe
/// open, and an end of file may never come.
class ErrorOutput {
public:
    ErrorOutput() = default;
    ErrorOutput(const ErrorOutput&) = delete;
    ErrorOutput& operator=(const ErrorOutput&) = delete;

    ~ErrorOutput()
    {
        stopReader();
        for (const int descriptor : {original_, readEnd_, writeEnd_})
            if (descriptor != kNoDescriptor) closeDescriptor(descriptor);
    }

    bool divert()
    {
        std::fflush(stderr);
        original_ = duplicateDescriptor(kStandardError);
        if (original_ == kNoDescriptor || !createPipe(readEnd_, writeEnd_)) return false;
        reader_ = startThread(drain, this);
        return reader_ && redirectDescriptor(kStandardError, writeEnd_);
    }

    bool restore()
    {
        stopReader();
        readSome();
        return redirectDescriptor(kStandardError, original_);
    }

    /// The start of what was caught, once standard error is restored.
    FixedText<512> text() const { return FixedText<512>(std::string_view(start_, length_)); }

private:
    static unsigned drain(void* self)
    {
        auto& output = *static_cast<ErrorOutput*>(self);
        while (!output.isFinished_)
            if (!output.readSome()) sleepFor(1);
        return 0;
    }

    bool readSome()
    {
        char bytes[16 * 1024];
        const std::size_t count = readAvailable(readEnd_, bytes);
        length_ += std::string_view(bytes, count).copy(start_ + length_, sizeof start_ - length_);
        return count > 0;
    }

    void stopReader()
    {
        isFinished_ = true;
        if (reader_) joinThread(std::exchange(reader_, nullptr));
    }

    int original_ = kNoDescriptor;
    int readEnd_ = kNoDescriptor;
    int writeEnd_ = kNoDescriptor;
    YkHandle reader_ = nullptr;
    std::atomic<bool> isFinished_ = false;
    char start_[512] = {}; ///< one byte more than is passed on, to see whether the cut splits a character
    std::size_t length_ = 0;
};

std::string nullFile()
{
    const char* folder = std::getenv("TEMP");
    return folder ? std::string(folder) + "\\nulls" : "nulls";
}

} // namespace

int YkSysCmd(const char* command, int mode)
{
    ErrorOutput errors;
    if (!errors.divert()) return failWith(ToolsAlert::CannotCaptureErrorOutput);

    const bool succeeded = unlessOutOfMemory(
        false, [&] { return runCommand(command, mode & kQuietModes ? nullFile().c_str() : nullptr); });
    const bool isRestored = errors.restore();

    if (const auto text = errors.text(); !succeeded && !text.empty())
        EsLogGeneral("Tools", 0, host::kLevelWarning, "%s", text.c_str());
    return isRestored ? resultOf(succeeded) : failWith(ToolsAlert::CannotCaptureErrorOutput);
}
