/*
 * Runs queued jobs one after another on a thread that the first post starts, and hands what they
 * return to the message thread. One mutex guards the queue, the continuations and the working
 * flag, and two events wake whichever side waits. Continuations run outside the mutex, so one of
 * them may post again.
 */
#include "library/BackgroundWork.h"

#include "platform/Threads.h"

namespace zor
{
BackgroundWork::BackgroundWork(const juce::String& threadName) : Thread(threadName) {}

BackgroundWork::~BackgroundWork()
{
    signalThreadShouldExit();
    // Wakes an idle worker, which leaves only once its queue is empty. After it has stopped, no
    // new update can be triggered.
    jobsCame.signal();
    stopThread(kWaitForever);
    cancelPendingUpdate();
}

void BackgroundWork::post(Job job)
{
    {
        const std::scoped_lock guard(lock);
        jobs.push_back(std::move(job));
    }
    if (!isThreadRunning())
        startThread(Priority::normal);
    jobsCame.signal();
}

void BackgroundWork::run()
{
    for (;;)
    {
        Job job;
        {
            const std::scoped_lock guard(lock);
            if (jobs.empty())
            {
                jobsDone.signal();
                if (threadShouldExit())
                    return;
            }
            else
            {
                job = std::move(jobs.front());
                jobs.pop_front();
                isWorking = true;
            }
        }

        if (!job)
        {
            jobsCame.wait(-1);
            continue;
        }

        auto then = job();
        {
            const std::scoped_lock guard(lock);
            isWorking = false;
            if (then)
                continuations.push_back(std::move(then));
        }
        triggerAsyncUpdate();
    }
}

void BackgroundWork::handleAsyncUpdate()
{
    std::vector<Continuation> due;
    {
        const std::scoped_lock guard(lock);
        due.swap(continuations);
    }
    for (auto& then : due)
        then();
}

void BackgroundWork::finishNow()
{
    for (;;)
    {
        {
            const std::scoped_lock guard(lock);
            if (!isWorking && jobs.empty())
                break;
            // Reset under the mutex that the worker signals under, so its signal cannot be lost.
            jobsDone.reset();
        }
        jobsDone.wait(-1);
    }
    handleAsyncUpdate();
}
} // namespace zor
