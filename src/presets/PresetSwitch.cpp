#include "presets/PresetSwitch.h"

#include "platform/Threads.h"

#include <chrono>
#include <thread>
#include <utility>

namespace zor
{
namespace
{
// The audio thread may not signal, so the worker looks, but only during the one block that a fade takes.
constexpr auto kPollInterval = std::chrono::microseconds(500);

// A device can die without saying so. This is longer than any block: 8192 frames at 8 kHz take a second.
constexpr auto kDeadDeviceTimeout = std::chrono::seconds(2);
} // namespace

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
            waitForSilence();
            if (!threadShouldExit())
                load();
            phase = Phase::playing;
        }
        --unfinishedJobs;
    }
}

void PresetSwitch::request(const juce::File& presetFile)
{
    {
        const std::scoped_lock lock(requestLock);
        requested = presetFile;
    }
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

void PresetSwitch::waitForSilence()
{
    const auto deadline = std::chrono::steady_clock::now() + kDeadDeviceTimeout;
    phase = Phase::silenceWanted;

    while (phase != Phase::silent && audioRunning && !threadShouldExit())
    {
        if (std::chrono::steady_clock::now() > deadline)
            audioStopped();
        std::this_thread::sleep_for(kPollInterval);
    }
    phase = Phase::silent;
}

bool PresetSwitch::beginBlock() noexcept
{
    audioRunning.store(true, std::memory_order_relaxed);
    return phase != Phase::silent;
}

bool PresetSwitch::takeFadeOut() noexcept
{
    auto wanted = Phase::silenceWanted;
    return phase.compare_exchange_strong(wanted, Phase::silent);
}
} // namespace zor
