#include "tools/files/fresh_names.h"

#include "platform/file_system.h"
#include "tesk/tools/file_names.h"
#include "tesk/tools/text.h"
#include "tools/result.h"

#include <chrono>
#include <random>

using namespace tesk;

namespace {

constexpr int kHighestSuffix = 999;

/// The longest temporary name, "nq" and six digits.
constexpr int kTemporaryNameLength = 8;

/// The numbers of temporary names: consecutive ones, from a start that other processes are unlikely to share.
class TemporaryNumbers {
public:
    int next()
    {
        if (next_ < 0 || next_ > kHighest) jump();
        return next_++;
    }

    void jump()
    {
        const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
        std::minstd_rand random(static_cast<std::uint32_t>(ticks + next_));
        next_ = static_cast<int>(random() % kStarts);
    }

private:
    static constexpr int kStarts = 32768;
    static constexpr int kHighest = 999999;

    int next_ = -1;
} temporaryNumbers;

WorkPath directoryOf(std::string_view path)
{
    const std::string_view directory = directoryPart(path, kEitherSlash);
    return withBackslashes(directory.empty() ? ".\\" : directory);
}

/// Stores the first of the names `nameFor(first)` to `nameFor(999)` that is free in `directory`.
template <typename Namer>
int storeFreeName(const char* directory, int first, Namer nameFor, char* out, int size)
{
    for (int number = first; number <= kHighestSuffix; ++number) {
        const WorkPath name = nameFor(number);
        const auto path = joinPath<FixedText<WorkPath::kSize - 1>>(orEmpty(directory), name);
        if (!path.isWhole()) return kFailure;
        if (!platform::exists(path.c_str())) return resultOf(storePath(out, size, name));
    }
    return kFailure;
}

FixedText<16> digits(const char* format, int number)
{
    FixedText<16> text;
    YkSprintf(text.data(), text.kSize, format, number);
    return text;
}

} // namespace

Stream tesk::createFileBeside(std::string_view path, platform::Content content, WorkPath& name)
{
    constexpr int kRuns = 4;
    constexpr int kTriesInRun = 25;
    const WorkPath directory = directoryOf(path);
    for (int run = 0; run < kRuns; ++run) {
        for (int tries = 0; tries < kTriesInRun; ++tries) {
            name = WorkPath(directory, digits("nq%d", temporaryNumbers.next()));
            if (!directory.isWhole() || !name.isWhole()) return {};
            if (Stream file{platform::createStream(name.c_str(), content)}) return file;
        }
        temporaryNumbers.jump();
    }
    return {};
}

int YkFileTemp(const char* path, int size, char* out)
{
    if (!path || !out || std::ssize(directoryOf(path).view()) + kTemporaryNameLength >= size) return kFailure;
    WorkPath name;
    const bool isCreated = static_cast<bool>(createFileBeside(path, platform::Content::Binary, name));
    return resultOf(isCreated && storePath(out, size, name));
}

int YkFileUniqueName(const char* directory, const char* prefix, const char* extension, char* out, int size)
{
    if (!out || size < 1) return kFailure;
    const auto nameFor = [&](int number) {
        return WorkPath(
            cutAt(WorkPath(orEmpty(prefix), digits("%03d.", number), orEmpty(extension)), size - 1));
    };
    return storeFreeName(directory, 1, nameFor, out, size);
}

int YkFileUniqueName2(const char* directory, const char* base, const char* extension, int width, char* out,
                      int size)
{
    if (!out) return kFailure;
    const auto nameFor = [&](int number) {
        WorkPath name(orEmpty(base), digits(number > 0 ? "%d" : "", number), extension ? "." : "",
                      orEmpty(extension));
        YkStrTrunc(name.data(), width);
        return name;
    };
    return storeFreeName(directory, 0, nameFor, out, size);
}
