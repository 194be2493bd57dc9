#include "presets/PresetSwitch.h"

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

class PresetSwitch::LoadJob : public juce::ThreadPoolJob
{
public:
    explicit LoadJob(PresetSwitch& presetSwitch) : juce::ThreadPoolJob("Sample Loader"), owner(presetSwitch) {}

    JobStatus runJob() override
    {
        // An earlier job may have served this job's request already.
        if (owner.hasRequest())
        {
            owner.waitForSilence(*this);
            if (!shouldExit())
                owner.load();
            owner.phase = Phase::playing;
        }

        --owner.unfinishedJobs;
        return jobHasFinished;
    }

private:
    PresetSwitch& owner;
};

PresetSwitch::PresetSwitch(std::function<void()> loadRequest) : load(std::move(loadRequest)) {}

void PresetSwitch::stop()
{
    // The pool itself would give up on a slow load and kill its thread.
    constexpr int kWaitForever = -1;
    worker.removeAllJobs(true, kWaitForever);
}

void PresetSwitch::request(const juce::File& presetFile)
{
    {
        const std::scoped_lock lock(requestLock);
        requested = presetFile;
    }
    ++unfinishedJobs;
    worker.addJob(new LoadJob(*this), true);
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

void PresetSwitch::waitForSilence(const juce::ThreadPoolJob& job)
{
    const auto deadline = std::chrono::steady_clock::now() + kDeadDeviceTimeout;
    phase = Phase::silenceWanted;

    while (phase != Phase::silent && audioRunning && !job.shouldExit())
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
