// All the files of a folder as one value, to show that an operation leaves no other trace.
#pragma once

#include "support/faults.h"
#include "support/scratch.h"

#include <gmock/gmock.h>

#include <map>

namespace tesk::test {

/// The contents of the files below a folder, by relative path with slashes.
using Tree = std::map<std::string, std::string>;

inline Tree readTree(const std::filesystem::path& folder = ".")
{
    Tree tree;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (!entry.is_directory())
            tree[entry.path().lexically_relative(folder).generic_string()] = readFile(entry);
    return tree;
}

/// Makes `tree` all that the current folder holds.
inline void writeTree(const Tree& tree)
{
    for (const auto& entry : std::filesystem::directory_iterator(".")) std::filesystem::remove_all(entry);
    for (const auto& [path, bytes] : tree) writeFile(path, bytes);
}

/// Whichever call fails, the folder is as `before` with the result 1, or as `after` with 0.
template <typename Fault, typename Operation>
void expectAllOrNothing(const Tree& before, const Tree& after, Operation operation)
{
    int failures = 0;
    sweep<Fault>([&](auto attempt) {
        writeTree(before);
        int result = -1;
        const bool hasStruck = attempt([&] { result = operation(); });
        EXPECT_THAT(result, testing::AnyOf(0, hasStruck));
        EXPECT_TRUE(readTree() == (result == 0 ? after : before));
        failures += result;
    });
    EXPECT_GT(failures, 0);
}

} // namespace tesk::test
