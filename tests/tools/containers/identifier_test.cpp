#include "tesk/tools/identifier.h"
#include "tesk/tools/label.h"

#include "support/clock.h"
#include "support/faults.h"

#include <gmock/gmock.h>

#include <array>
#include <climits>
#include <cstdlib>
#include <set>

namespace tesk::test {
namespace {

using Triple = std::array<int, 3>;

constexpr std::time_t kEpoch = 1'411'970'400;

Triple tripleOf(const YsId& id)
{
    return {id.a, id.b, id.c};
}

Triple next(void (*generate)(YsId*))
{
    YsId id{};
    generate(&id);
    return tripleOf(id);
}

/// The first identifier waits for the next second, so it needs a clock that moves.
Triple seedAt(std::time_t now)
{
    const FakeClock clock(now, 1);
    return next(YkIdInit);
}

TEST(Identifier, SumsAvoidNullAndKeepTheirSign)
{
    const struct {
        YsId id;
        Triple delta, sum;
    } cases[] = {{{1, 2, 3}, {10, 20, -30}, {11, 22, -27}},
                 {{-1, 0, 5}, {1, -1, 0}, {2, 2, 5}},
                 {{-5, -5, -5}, {10, 5, 1}, {-5, -2, -4}},
                 {{INT_MAX, INT_MIN, -1}, {1, -1, 8}, {INT_MIN, -INT_MAX, 7}}};
    for (const auto& [id, delta, sum] : cases) {
        YsId out{};
        YkIdCombine(&id, delta.data(), &out);
        EXPECT_EQ(tripleOf(out), sum);
    }

    YsId id{0, -1, 0};
    EXPECT_EQ(YkIdNull(&id), 1);
    EXPECT_EQ(YkIdNegate(&id), 0);
    YkIdIncr(&id, 7);
    EXPECT_EQ(YkIdNull(&id), 0);
    EXPECT_EQ(YkIdNegate(&id), -7);
    EXPECT_EQ(YkIdNegate(&id), -7);
    EXPECT_EQ(tripleOf(id), (Triple{-7, 6, 7}));
    EXPECT_EQ(YkIdIsNegative(&id), 1);
    YkIdMinusOne(&id);
    EXPECT_EQ(YkIdIsNegative(&id), 0);
    YkIdZero(&id);
    EXPECT_EQ(tripleOf(id), Triple{});
}

TEST(Identifier, TheGeneratorCountsOnFromARandomStartForAMillion)
{
    const auto startFor = [](unsigned second) {
        std::srand(second);
        return Triple{std::rand(), 1, 1};
    };
    const Triple first = seedAt(kEpoch);
    EXPECT_EQ(first, startFor(kEpoch + 1));

    for (int count = 2; count < 1'000'000; ++count) next(YkIdInit);
    EXPECT_EQ(next(YkIdInit), (Triple{first[0] + 999'999, 1'000'000, 1}));
    EXPECT_EQ(seedAt(kEpoch + 50), startFor(kEpoch + 51));
}

TEST(Identifier, NewOnesFollowTheClockAndNeverRepeat)
{
    EXPECT_EQ(YgMemUsed, 0);
    seedAt(kEpoch);
    FakeClock clock(kEpoch + 100);
    YgMemUsed = -42;
    EXPECT_EQ(next(YkIdNew), (Triple{101, 42, 1}));
    clock.advance(10);
    YkIdInit(nullptr);
    EXPECT_EQ(next(YkIdInit), (Triple{111, 42, 1}));

    std::set<Triple> seen{{111, 42, 1}};
    for (int round = 1; round <= 100; ++round) {
        EXPECT_TRUE(seen.insert(next(round % 3 ? YkIdNew : YkIdInit)).second);
        if (round % 7 == 0) clock.advance(1);
    }
}

TEST(IdentifierList, HoldsEachIdentifierOnceInEitherOrder)
{
    YsIdList list{2, 0, 0, nullptr, 0};
    const auto add = [&](YsId id, int value) {
        YsIdItem item{id, value, 1};
        EXPECT_EQ(YkIdListAdd(&list, &item), 0);
        return item.value;
    };
    const auto values = [&] {
        std::vector<int> seen;
        for (int position = 0; position < list.count; ++position) seen.push_back(list.items[position].value);
        return seen;
    };
    add({1, 0, 0}, 10);
    add({3, INT_MIN, 0}, 30);
    EXPECT_EQ(YkIdListAdd(&list, &list.items[0]), 0) << "an item of the block that grows";
    add({1, 0, 5}, 15);
    EXPECT_EQ(add({1, 0, 0}, 99), 10);
    EXPECT_THAT(values(), testing::ElementsAre(10, 30, 15));

    YkIdListSort(&list);
    add({3, 1, 0}, 31);
    add({2, 0, 0}, 20);
    EXPECT_EQ(add({1, 0, 0}, 99), 99);
    add({-4, 0, 0}, -40);
    EXPECT_THAT(values(), testing::ElementsAre(31, 30, 20, 15, 10, -40));

    YsIdItem item{{1, 0, 5}, 0, 0};
    EXPECT_EQ(YkIdOnList(&list, &item), 1);
    EXPECT_TRUE(item.value == 15 && item.flag == 1);
    item.id.c = 4;
    EXPECT_EQ(YkIdOnList(&list, &item), 0);

    const AllocationFault fault;
    EXPECT_EQ(YkIdListAdd(&list, &item), 1);
    EXPECT_EQ(list.count, 6);
    std::free(list.items);
}

TEST(Label, LoggedCopiesAreKnownByAddressAndFreedTogether)
{
    const std::uint32_t label[] = {5, 6, 0};
    EXPECT_EQ(YkLblSize(label), 12);
    EXPECT_EQ(YkLblSize(&label[2]), 4);

    sweep<AllocationFault>([&](auto attempt) {
        std::uint32_t* copy = nullptr;
        ASSERT_EQ(YkLblDup(label, &copy), 0);
        EXPECT_THAT(label, testing::ElementsAreArray(copy, 3));

        int result = 0;
        const bool failed = attempt([&] { result = YkLblLog(copy); });
        EXPECT_EQ(result, failed);
        EXPECT_EQ(YkLblIsLogged(copy), !failed);
        EXPECT_EQ(YkLblLog(copy), 0);
        EXPECT_EQ(YkLblIsLogged(label), 0);

        EXPECT_EQ(YkLblLog(nullptr), 0);
        EXPECT_EQ(YkLblIsLogged(copy), 0);
    });
}

} // namespace
} // namespace tesk::test
