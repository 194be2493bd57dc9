/*
 * Checks when a broadcaster delivers to its synchronous and asynchronous listeners, what becomes
 * of queued messages once it is destroyed, and that sending does not allocate while listeners
 * change on another thread. Posted messages arrive when the test pumps the message loop, so each
 * check before and after pumping separates immediate from queued delivery.
 */
#include "bus/MessageBroadcaster.h"

#include "support/AllocationWatch.h"
#include "support/Sandbox.h"

#include <gtest/gtest.h>

namespace
{
struct Counter : ZOR_MessageListener
{
    void messageReceived(const ZOR_Message& message) override { sum += static_cast<int>(message.values[0]); }
    int sum = 0;
};

// The value is 1, so a Counter's sum is the number of deliveries.
const ZOR_Message kOne{MessageType::soundStarted, {1}};

TEST(MessageBus, EachModeReachesItsSetsAtItsTime)
{
    struct Case
    {
        SendMode mode;
        int syncAtOnce, syncInTheEnd, asyncInTheEnd;
    };
    for (const auto& c : {Case{SendMode::now, 1, 1, 0}, Case{SendMode::post, 0, 0, 1},
                          Case{SendMode::nowAndPost, 1, 1, 1}, Case{SendMode::postToBoth, 0, 1, 1}})
    {
        ZOR_MessageBroadcaster bus;
        Counter sync, async;
        // The same listener is subscribed twice, yet the sums expected below are at most 1: a
        // duplicate must not bring a second delivery.
        const MessageSubscription first(bus, sync, Delivery::synchronous), again(bus, sync, Delivery::synchronous);
        const MessageSubscription second(bus, async, Delivery::asynchronous);

        bus.sendMessage(kOne, c.mode);
        EXPECT_EQ(sync.sum, c.syncAtOnce);
        EXPECT_EQ(async.sum, 0);

        test::pumpMessages();
        EXPECT_EQ(sync.sum, c.syncInTheEnd);
        EXPECT_EQ(async.sum, c.asyncInTheEnd);
    }
}

TEST(MessageBus, QueuedMessagesDieWithTheirBroadcaster)
{
    // Outlives the bus, so a late delivery would show up in the sum.
    Counter listener;
    {
        ZOR_MessageBroadcaster bus;
        bus.addMessageListener(&listener, Delivery::asynchronous);
        bus.sendMessage(kOne, SendMode::post);
    }
    test::pumpMessages();
    EXPECT_EQ(listener.sum, 0);
}

TEST(MessageBus, ListenersComeAndGoWhileAnotherThreadSendsWithoutAllocating)
{
    ZOR_MessageBroadcaster bus;
    // Declared after the bus, so it is stopped and joined before the bus is destroyed.
    std::jthread sender(
        [&](const std::stop_token& stop)
        {
            const test::AllocationWatch watch;
            while (!stop.stop_requested())
            {
                bus.sendMessage({MessageType::soundStarted, {1}}, SendMode::now);
                std::this_thread::yield();
            }
            EXPECT_EQ(watch.calls(), 0);
        });

    for (int i = 0; i < 1000; ++i)
    {
        // The subscription is declared last and so ends before its listener is freed.
        const auto listener = std::make_unique<Counter>();
        const MessageSubscription subscription(bus, *listener, Delivery::synchronous);
    }
}
} // namespace
