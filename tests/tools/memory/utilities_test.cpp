/*
 * Checks the memory helpers: compressed blocks, raw copies and rounding, the table of tracked
 * pointers and the progress callback. The compression tests go through one wrapper that packs or
 * unpacks a string and frees the result, so that they can feed the output of one direction into
 * the other. Two of them make allocations fail, to show that failures come back as results. The
 * other tests call the functions directly.
 */
#include "tesk/tools/memory.h"

#include "support/fake_host.h"
#include "support/faults.h"
#include "support/installation.h"

#include <gmock/gmock.h>

#include <cmath>
#include <optional>

namespace tesk::test {
namespace {

using namespace std::string_literals;

// Runs one direction, chosen by compress. The output buffer belongs to the caller, so it is copied
// and then freed. A failed call gives an empty optional.
std::optional<std::string> transform(int compress, char tag, const std::string& in)
{
    void* out = nullptr;
    int length = 0;
    if (YkMemCompress(compress, tag, in.data(), static_cast<int>(in.size()), &out, &length) != 0) return {};
    const std::string result(static_cast<char*>(out), length);
    YkMemFree(&out);
    return result;
}

TEST(Compression, StoresTagLengthAndStreamAndRestoresTheBytes)
{
    const std::string data = std::string(70'000, 'a') + "\0\xFF"s;
    for (const char tag : {'\0', 'R', '\xF0'}) {
        const std::string block = transform(1, tag, data).value();
        // The length is 70'002, or 0x11172, stored in four bytes with the lowest first. The 0x78
        // after it opens the zlib stream. A tag of zero adds no byte in front.
        EXPECT_THAT(block, testing::StartsWith(std::string(tag != 0, tag) + "\x72\x11\x01\x00\x78"s));
        EXPECT_LT(block.size(), 200u);
        EXPECT_EQ(transform(0, tag, block), data);
    }
}

TEST(Compression, RefusesDamagedBlocksWithoutAnEmergency)
{
    startTools();
    YgEmergency = [](int) { return ADD_FAILURE(), 0; };
    // A heap that cannot give what a damaged length asks for, so that asking would show.
    const ImportPatch heap(
        "malloc", +[](std::size_t size) { return size > 0x1000'0000 ? nullptr : std::malloc(size); });
    const std::string block = transform(1, 0, "abc").value();
    // In turn: no stream, a stream cut short, a length of 2 for three bytes, a length of
    // 0x7FFFFFFF, and nothing at all.
    for (const std::string& damaged : {block.substr(0, 4), block.substr(0, 8), "\x02"s + block.substr(1),
                                       "\xFF\xFF\xFF\x7F"s + block.substr(4), ""s})
        EXPECT_EQ(transform(0, 0, damaged), std::nullopt);
    EXPECT_THAT(takeAlerts(), testing::IsEmpty());

    EXPECT_EQ(transform(0, 'S', "R" + block), std::nullopt);
    EXPECT_THAT(takeAlerts(), testing::ElementsAre(73));
}

TEST(Compression, SurvivesAFailedAllocation)
{
    sweep<AllocationFault>([](auto attempt) {
        std::optional<std::string> restored;
        // If compressing fails, the empty string goes on to be restored and is refused, so a fault
        // in either half ends in "none".
        const bool failed =
            attempt([&] { restored = transform(0, 'R', transform(1, 'R', "abc").value_or("")); });
        EXPECT_EQ(restored.value_or("none"), failed ? "none" : "abc");
    });
}

TEST(RawMemory, ACopyThatDoesNotFitClearsTheBuffer)
{
    char buffer[] = "abcdefgh";
    EXPECT_EQ(YkMemCpy(buffer, 4, "123", 3), 0);
    // A negative length must leave the buffer alone.
    YkMemZero(buffer, -1);
    EXPECT_STREQ(buffer, "123defgh");
    // Five bytes do not fit in four, so those four are cleared. The byte behind them, 'e', stays.
    EXPECT_EQ(YkMemCpy(buffer, 4, "12345", 5), 1);
    EXPECT_EQ(YkMemIsZero(buffer, 4), 1);
    EXPECT_EQ(YkMemIsZero(buffer, 5), 0);
}

TEST(RawMemory, RoundingTakesHalvesAwayFromZeroAtAnySize)
{
    for (const auto& [value, rounded] :
         {std::pair{2.5, 3.0}, {-2.5, -3.0}, {2.4, 2.0}, {3e9 + 0.5, 3e9 + 1}, {0x1p52 + 1, 0x1p52 + 1}})
        EXPECT_EQ(YkRndDbl(value), rounded);
    EXPECT_FALSE(std::signbit(YkRndDbl(-0.4)));
}

TEST(TrackingTable, HoldsUpTo1999ValuesAndReportsWhatIsLeft)
{
    // The last value, 2000, finds the table full and is not kept.
    for (unsigned value = 1; value <= 2000; ++value) YkMemTrTblAdd(value);
    EXPECT_EQ(printedBy([] { YkMemTrTblDel(2000); }), "Pntr NOT in table!  Ptr = 2000.\n");
    EXPECT_EQ(printedBy([] { YkMemTrTblDel(5), YkMemTrTblDel(1999); }), "");
    EXPECT_EQ(printedBy(YkMemTrTblChk), "1997 pointers NOT freed in table.\n");
    // The first check also empties the table, so the second has nothing to report.
    EXPECT_EQ(printedBy(YkMemTrTblChk), "");
}

TEST(Progress, IsRelayedToTheHost)
{
    EXPECT_EQ(YkProgress(1, 2, 3, 4), 0);
    YgProgressCb = [](auto a, auto b, auto c, auto d) {
        return static_cast<int>(a * 1000 + b * 100 + c * 10 + d);
    };
    EXPECT_EQ(YkProgress(1, 2, 3, 4), 1234);
}

} // namespace
} // namespace tesk::test
