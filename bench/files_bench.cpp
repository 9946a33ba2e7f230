/*
 * Compares copying a large file and searching a folder tree with plain system calls and
 * `std::filesystem`. The measurements share one set of files, which `files()` makes on its first
 * call. Each asks for it before its timed loop, so the making is not timed.
 */
#include "comparison.h"

#include "tesk/tools_api.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace tesk::bench {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMebibyte = 1024 * 1024;

/// A large file and a tree of 100 folders with 100 files each, made at first use and removed at exit.
struct Files {
    // The process id keeps two runs at once apart. `folder` has to stay the first member, as the
    // others are initialised from it.
    const fs::path folder = fs::temp_directory_path() / ("tesk-bench-" + std::to_string(getpid()));
    const fs::path large = folder / "large";
    const fs::path copy = folder / "copy";
    const fs::path tree = folder / "tree";

    Files()
    {
        for (int outer = 0; outer < 100; ++outer) {
            const fs::path inner = tree / ("folder" + std::to_string(outer));
            fs::create_directories(inner);
            for (int file = 0; file < 100; ++file)
                std::ofstream(inner / ("part" + std::to_string(file) + ".r5"));
        }
        std::ofstream(large) << std::string(64 * kMebibyte, 'x');
    }
    ~Files() { fs::remove_all(folder); }
};

const Files& files()
{
    // A local static is built once and destroyed at normal exit, which removes the folder.
    static const Files made;
    return made;
}

bool copyWithLibrary(const char* from, const char* to)
{
    return YkFileCpy(from, to) == 0;
}

bool copyPlainly(const char* from, const char* to)
{
    const int source = open(from, O_RDONLY);
    const int target = open(to, O_WRONLY | O_CREAT, S_IRUSR | S_IWUSR);
    std::vector<char> buffer(2 * kMebibyte);
    ssize_t count = 0;
    // Ends with `count` 0 at the end of the file, -1 on a read error, or above 0 after a short
    // write, so only 0 means a full copy. 64 MiB take 32 full rounds.
    while ((count = read(source, buffer.data(), buffer.size())) > 0 &&
           write(target, buffer.data(), count) == count) {
    }
    const bool isCopied = count == 0 && fsync(target) == 0;
    close(source);
    close(target);
    return isCopied;
}

Measurement copying(bool (*copy)(const char* from, const char* to))
{
    return [=](benchmark::State& state) {
        const Files& scene = files();
        for (auto _ : state) {
            if (!copy(scene.large.c_str(), scene.copy.c_str())) state.SkipWithError("the copy failed");
            state.PauseTiming();
            // Each round must create its target anew; `copyPlainly` opens without truncating and
            // relies on this.
            fs::remove(scene.copy);
            state.ResumeTiming();
        }
    };
}

void globTree(benchmark::State& state)
{
    // A copy, because `YkFileGlob` is given a mutable pointer to the path.
    std::string tree = files().tree;
    for (auto _ : state) {
        int count = 0;
        char* names = nullptr;
        YkFileGlob(tree.data(), "*.r5", nullptr, 0, &count, &names, 1);
        std::free(names);
        if (count != 10000) state.SkipWithError("files are missing");
    }
}

void iterateTree(benchmark::State& state)
{
    const fs::path& tree = files().tree;
    for (auto _ : state) {
        int count = 0;
        // The walk also meets the 100 folders, which add 0, so the count comes to 10,000.
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(tree))
            count += entry.is_regular_file();
        benchmark::DoNotOptimize(count);
    }
}

const Comparison kRows[] = {
    {"`YkFileCpy` of 64 MiB", copying(copyWithLibrary), "`read`, `write` and `fsync`", copying(copyPlainly),
     1.3},
    {"`YkFileGlob` over a tree of 10,000 files", globTree, "`recursive_directory_iterator`", iterateTree, 3},
};

} // namespace
} // namespace tesk::bench
