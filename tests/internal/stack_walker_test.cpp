/*
 * Checks three things: capturing a call stack, turning an address into a function, source file and
 * line, and building the symbol search path. The two tests that look up addresses call
 * YkDbgSymUnload when they are done, and the second also calls it between its two kinds of
 * address.
 */
#include "tools/diagnostics/stack_walker.h"

#include "platform/symbols.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>

namespace tesk {
namespace {

int dataOfThisProgram = 1;

/// Captures at the end of three calls from one place, giving the return address that they share.
CallStack captureInRecursion(int depth)
{
    return depth == 0 ? YkStackCapture(TESK_RETURN_ADDRESS()) : captureInRecursion(depth - 1);
}

TEST(StackWalker, StartsAtTheOutermostFrameWithTheGivenAddress)
{
    // The three inner calls return to one address inside captureInRecursion, and the call at depth
    // 3 returns to TestBody. Starting at the outermost match puts TestBody in slot 1; starting at
    // the innermost would put captureInRecursion there again.
    const CallStack stack = captureInRecursion(3);
    ASSERT_GE(stack.count, 2);
    EXPECT_THAT(YkDbgSymFromAddr(stack.slots[0]).decl.c_str(), testing::EndsWith("captureInRecursion"));
    EXPECT_THAT(YkDbgSymFromAddr(stack.slots[1]).decl.c_str(), testing::EndsWith("TestBody"));

    EXPECT_GT(YkStackCapture(nullptr).count, stack.count - 1);
    YkDbgSymUnload();
}

TEST(StackWalker, FallsBackOnTheModuleAndThenOnNothing)
{
    const auto address = reinterpret_cast<std::uintptr_t>(&dataOfThisProgram);
    const FullCodePlace inModule = YkDbgSymFromAddr(address);
    EXPECT_EQ(inModule.srcfile.view(), "internal_tests");
    // The difference is unsigned and 32 bits wide, so line must lie at most 256 MiB below the
    // address's low half; a line above it wraps to a huge number and fails.
    EXPECT_LT(static_cast<std::uint32_t>(address) - inModule.line, 1U << 28);

    YkDbgSymUnload();
    // Address 16 and a variable on the stack belong to no loaded module, so even the module name
    // is missing.
    for (const std::uintptr_t outside : {std::uintptr_t{16}, reinterpret_cast<std::uintptr_t>(&address)}) {
        const FullCodePlace nowhere = YkDbgSymFromAddr(outside);
        EXPECT_EQ(nowhere.decl.view(), "");
        EXPECT_EQ(nowhere.srcfile.view(), "Unknown File");
        EXPECT_EQ(nowhere.line, 0);
    }
    YkDbgSymUnload();
}

TEST(StackWalker, SearchesTheCurrentFolderTheProgramsAndThoseOfTheEnvironment)
{
    // POSIX putenv keeps this very array in the environment instead of a copy, so it must outlive
    // the test.
    static char variable[] = "_NT_ALTERNATE_SYMBOL_PATH=alternate";
    putenv(variable);
    const std::string searchPath = YkDbgSymSearchPath().c_str();
    const std::string current = std::filesystem::current_path().filename().string();
    EXPECT_THAT(searchPath, testing::ContainsRegex(current + ";.*bin;alternate;"));
    EXPECT_EQ(searchPath.back(), ';');
}

} // namespace
} // namespace tesk
