#pragma once

#include <juce_events/juce_events.h>

#include <deque>
#include <mutex>

namespace zor
{
/** A thread for the library's large jobs, so that the message thread never waits for them: reading every row,
    making the browser's entries, freeing what they replace. Jobs run one at a time, in the order they came. What a
    job gives back runs on the message thread after it, unless the queue has gone meanwhile.

    `post`, `finishNow` and the destructor are for the message thread. */
class BackgroundWork : private juce::Thread, private juce::AsyncUpdater
{
public:
    using Continuation = std::function<void()>;
    using Job = std::function<Continuation()>;

    explicit BackgroundWork(const juce::String& threadName);

    /** Finishes the jobs that wait, and calls none of their continuations. */
    ~BackgroundWork() override;

    void post(Job job);

    /** Lets the object go on the thread, since freeing a large one takes the message thread a while too. */
    template <typename Object>
    void release(Object object)
    {
        post(
            [kept = std::make_shared<Object>(std::move(object))]() mutable
            {
                kept.reset();
                return Continuation();
            });
    }

    /** Waits for the jobs posted so far and calls their continuations. */
    void finishNow();

private:
    void run() override;
    void handleAsyncUpdate() override;

    std::mutex lock;
    std::deque<Job> jobs;
    std::vector<Continuation> continuations;
    bool isWorking = false;
    juce::WaitableEvent jobsCame, jobsDone;
};
} // namespace zor
