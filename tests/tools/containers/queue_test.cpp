/*
 * Compares the byte-copying queue with a std::deque and checks its answers to bad buffers and
 * failed allocations. Elements enter at either end and leave from either end, so one queue also
 * serves as a stack. The pops return 0 for an element delivered and 1 for none, while creation
 * reports its failures as 2.
 */
#include "tesk/tools/queue.h"

#include "support/faults.h"

#include <deque>
#include <random>
#include <vector>

namespace tesk::test {
namespace {

using Bytes = std::vector<char>;

TEST(Queue, BehavesLikeADequeForElementsOfAnySize)
{
    // The default seed is fixed, so each run makes the same sequence of operations.
    std::mt19937 random;
    for (const int size : {0, 1, 4, 5, 100}) {
        YsQueue* queue = nullptr;
        ASSERT_EQ(YkQueueMk(size, &queue), 0);
        std::deque<Bytes> model;
        for (int round = 0; round < 2000; ++round) {
            Bytes element(size);
            for (char& byte : element) byte = static_cast<char>(random() % 4);
            const bool atFront = random() % 2;
            if (random() % 2) {
                ASSERT_EQ((atFront ? YkStackPush : YkQueuePush)(queue, element.data()), 0);
                model.insert(atFront ? model.begin() : model.end(), element);
                continue;
            }
            // YkQueuePop and YkStackPop both take the front element, so the parity of the round
            // alternates between them. YkQueueShorten takes the back one.
            const auto pop = !atFront ? YkQueueShorten : round % 2 ? YkQueuePop : YkStackPop;
            ASSERT_EQ(pop(queue, element.data(), size), model.empty());
            if (model.empty()) continue;
            ASSERT_EQ(element, atFront ? model.front() : model.back());
            atFront ? model.pop_front() : model.pop_back();
        }
        YkQueueDel(&queue);
        EXPECT_EQ(queue, nullptr);
    }
}

TEST(Queue, AnElementThatDoesNotFitStays)
{
    YsQueue* queue = nullptr;
    EXPECT_EQ(YkQueueMk(-1, &queue), 2);
    ASSERT_EQ(YkQueueMk(4, &queue), 0);
    YkQueuePush(queue, "abcd");
    char buffer[] = "......";
    // A refused pop must neither write to the buffer nor remove the element, which the last pop
    // still finds. A larger buffer is fine: four bytes are written and the rest stays.
    EXPECT_EQ(YkQueuePop(queue, buffer, 3), 1);
    EXPECT_EQ(YkQueueShorten(queue, nullptr, 4), 1);
    EXPECT_STREQ(buffer, "......");
    EXPECT_EQ(YkQueuePop(queue, buffer, 6), 0);
    EXPECT_STREQ(buffer, "abcd..");
    YkQueueDel(&queue);
}

TEST(Queue, RunningOutOfMemoryIsAResult)
{
    sweep<AllocationFault>([](auto attempt) {
        Bytes element(100);
        YsQueue* queue = nullptr;
        int made = 0;
        // Starts as a failure, so that the check against failed also holds when no queue was made
        // and the push never ran.
        int pushed = 1;
        const bool failed = attempt([&] {
            made = YkQueueMk(100, &queue);
            if (queue) pushed = YkStackPush(queue, element.data());
        });
        EXPECT_EQ(made, queue ? 0 : 2);
        EXPECT_EQ(pushed, failed);
        // After a failure the queue is either empty or null, and the pop must answer 1 in both
        // cases.
        EXPECT_EQ(YkStackPop(queue, element.data(), 100), failed);
        YkQueueDel(&queue);
    });
}

} // namespace
} // namespace tesk::test
