/*
 * Checks that a publisher can pass shared objects to a reader that neither allocates nor frees,
 * first step by step on one thread and then with two threads running against each other.
 */
#include "platform/HandOver.h"

#include "support/AllocationWatch.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
TEST(HandOver, AnObjectLivesUntilTheReaderHasLetGo)
{
    zor::HandOver<int> handOver;
    auto first = std::make_shared<int>(1);
    const std::weak_ptr watched = first;

    handOver.publish(std::move(first));
    EXPECT_TRUE(handOver.acquire().isNew);
    EXPECT_FALSE(handOver.acquire().isNew);

    handOver.publish(std::make_shared<int>(2));
    // The reader still holds the first object, so publishing a second one must not free it.
    EXPECT_FALSE(watched.expired());

    EXPECT_EQ(*handOver.acquire().object, 2);
    handOver.publish(nullptr);
    // The reader moved on to 2 with the acquire above, and by the end of this later publish the
    // first object is gone.
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(handOver.acquire().object, nullptr);
}

TEST(HandOver, TheReaderSeesWholeObjectsInOrderAndNeverFrees)
{
    constexpr int kCount = 20000;
    zor::HandOver<const int> handOver;
    // Declared after handOver, so the thread is joined before the object it publishes to is
    // destroyed, even when an assertion returns early.
    const std::jthread publisher(
        [&]
        {
            for (int i = 1; i <= kCount; ++i)
                handOver.publish(std::make_shared<const int>(i));
        });

    const test::AllocationWatch watch;
    for (int last = 0; last < kCount;)
        if (const auto [value, isNew] = handOver.acquire(); isNew)
        {
            // Values may be skipped but never repeated or reordered, and the loop ends only when
            // the last one, 20000, has arrived.
            ASSERT_GT(*value, last);
            last = *value;
        }
    EXPECT_EQ(watch.calls(), 0);

    EXPECT_NE(juce::MemoryBlock(16).getData(), nullptr);
    // The temporary block accounts for both calls, one to allocate and one to free.
    EXPECT_EQ(watch.calls(), 2) << "the watch itself must see the allocator";
}
} // namespace
