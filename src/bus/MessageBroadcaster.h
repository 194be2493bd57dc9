#pragma once

#include "bus/Message.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <thread>

/** The two sets of listeners that a broadcaster keeps. */
enum class Delivery
{
    synchronous, ///< called at once, on the sender's thread
    asynchronous ///< called later, on the message thread
};

enum class SendMode
{
    now,        ///< the synchronous set, at once. Takes no lock and allocates nothing.
    post,       ///< the asynchronous set, later
    nowAndPost, ///< both of the above
    postToBoth  ///< both sets, later, on the message thread
};

/** A sender on the message bus.

    Any thread may send; the audio thread only with SendMode::now. The broadcaster is made, and listeners come and
    go, on the message thread. Messages still queued when the broadcaster dies are dropped. */
class ZOR_MessageBroadcaster : private juce::MessageListener
{
public:
    void addMessageListener(ZOR_MessageListener* listener, Delivery delivery);

    /** When this returns, no other thread is inside the listener on this broadcaster's behalf. */
    void removeMessageListener(ZOR_MessageListener* listener);

    void sendMessage(const ZOR_Message& message, SendMode mode);

private:
    void handleMessage(const juce::Message& message) override;
    void callSynchronousListeners(const ZOR_Message& message);

    // Fixed slots in place of a locked list, so that the audio thread never waits for a slow listener elsewhere.
    static constexpr size_t kMaxSynchronousListeners = 16;
    std::array<std::atomic<ZOR_MessageListener*>, kMaxSynchronousListeners> syncListeners{};
    std::atomic<int> passesOnOtherThreads{0};
    const std::thread::id homeThread = std::this_thread::get_id();

    juce::ListenerList<ZOR_MessageListener> asyncListeners;
};

/** Keeps a listener registered for as long as it lives. Declare it last, so that it detaches first. */
class MessageSubscription
{
public:
    MessageSubscription(ZOR_MessageBroadcaster& source, ZOR_MessageListener& receiver, Delivery delivery)
        : broadcaster(source), listener(receiver)
    {
        broadcaster.addMessageListener(&listener, delivery);
    }

    ~MessageSubscription() { broadcaster.removeMessageListener(&listener); }

private:
    ZOR_MessageBroadcaster& broadcaster;
    ZOR_MessageListener& listener;

    JUCE_DECLARE_NON_COPYABLE(MessageSubscription)
};
