/*
 * Runs preset loads on one worker thread: a request stores its file and wakes the worker, which
 * asks for silence, calls `load` and then releases the sound.
 */
#include "presets/PresetSwitch.h"

#include "platform/Threads.h"

#include <utility>

namespace zor
{
PresetSwitch::PresetSwitch(std::function<void()> loadRequest) : Thread("Sample Loader"), load(std::move(loadRequest))
{
    startThread();
}

void PresetSwitch::stop()
{
    stopThread(kWaitForever);
}

void PresetSwitch::run()
{
    while (!threadShouldExit())
    {
        if (unfinishedJobs == 0)
        {
            wait(kWaitForever);
            continue;
        }

        // An earlier job may have served this job's request already.
        if (hasRequest())
        {
            fade.silence([this] { return threadShouldExit(); });
            if (!threadShouldExit())
                load();
            fade.release();
        }
        // Counted down only after the release, so `isBusy` covers the whole switch. Two quick
        // requests count 2: the first job loads the later file, the second finds no request.
        --unfinishedJobs;
    }
}

void PresetSwitch::request(const juce::File& presetFile)
{
    {
        const std::scoped_lock lock(requestLock);
        requested = presetFile;
    }
    // Raised after the file is stored, so a worker that sees the count finds the request.
    ++unfinishedJobs;
    notify();
}

std::optional<juce::File> PresetSwitch::takeRequest()
{
    const std::scoped_lock lock(requestLock);
    return std::exchange(requested, std::nullopt);
}

bool PresetSwitch::hasRequest()
{
    const std::scoped_lock lock(requestLock);
    return requested.has_value();
}
} // namespace zor
