/*
 * Hands a message to synchronous listeners on the sender's thread, to asynchronous ones on the
 * message thread, or to both. An immediate send walks the slots directly, while a posted one
 * queues a copy that handleMessage later passes on. Sending and removal share only the atomic
 * slots and a count of passes, so neither takes a lock for the synchronous set.
 */
#include "bus/MessageBroadcaster.h"

#include <algorithm>

namespace
{
struct PostedMessage : juce::Message
{
    PostedMessage(ZOR_Message message, bool toBothSets) : content(std::move(message)), bothSets(toBothSets) {}

    const ZOR_Message content;
    const bool bothSets;
};
} // namespace

void ZOR_MessageBroadcaster::addMessageListener(ZOR_MessageListener* listener, Delivery delivery)
{
    if (listener == nullptr)
        return;

    if (delivery == Delivery::asynchronous)
    {
        asyncListeners.add(listener);
    }
    else if (std::find(syncListeners.begin(), syncListeners.end(), listener) == syncListeners.end())
    {
        // With all 16 slots taken, a debug build asserts and a release build leaves the listener
        // out.
        auto* const freeSlot = std::find(syncListeners.begin(), syncListeners.end(), nullptr);
        jassert(freeSlot != syncListeners.end());
        if (freeSlot != syncListeners.end())
            *freeSlot = listener;
    }
}

void ZOR_MessageBroadcaster::removeMessageListener(ZOR_MessageListener* listener)
{
    if (listener == nullptr)
        return;

    asyncListeners.remove(listener);

    // The slots are emptied before the wait. A pass that starts later finds null, and one that
    // started earlier is in the count and is waited out. In the other order, a pass could pick the
    // listener up just after the count was read as zero.
    for (auto& slot : syncListeners)
        if (slot == listener)
            slot = nullptr;

    while (passesOnOtherThreads > 0)
        std::this_thread::yield();
}

void ZOR_MessageBroadcaster::sendMessage(const ZOR_Message& message, SendMode mode)
{
    if (mode != SendMode::now)
        postMessage(new PostedMessage(message, mode == SendMode::postToBoth));

    if (mode == SendMode::now || mode == SendMode::nowAndPost)
        callSynchronousListeners(message);
}

void ZOR_MessageBroadcaster::handleMessage(const juce::Message& message)
{
    const auto& posted = static_cast<const PostedMessage&>(message);
    asyncListeners.call(&ZOR_MessageListener::messageReceived, posted.content);

    if (posted.bothSets)
        callSynchronousListeners(posted.content);
}

void ZOR_MessageBroadcaster::callSynchronousListeners(const ZOR_Message& message)
{
    // A pass on the message thread is not counted: a listener that leaves during it would wait for itself.
    const int weight = std::this_thread::get_id() == homeThread ? 0 : 1;
    passesOnOtherThreads += weight;

    for (auto& slot : syncListeners)
        if (auto* listener = slot.load())
            listener->messageReceived(message);

    passesOnOtherThreads -= weight;
}
