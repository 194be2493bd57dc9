#include "platform/SilenceRequest.h"

#include <chrono>
#include <thread>

namespace zor
{
namespace
{
constexpr auto kPollInterval = std::chrono::microseconds(500);

// A device can die without saying so. This is longer than any block: 8192 frames at 8 kHz take a second.
constexpr auto kDeadDeviceTimeout = std::chrono::seconds(2);
} // namespace

void SilenceRequest::silence(const std::function<bool()>& givesUp, int blocksAfter)
{
    phase = Phase::silenceWanted;
    waitWhile([this] { return phase != Phase::silent; }, givesUp);
    phase = Phase::silent;

    const int silentSoFar = silentBlocks;
    waitWhile([&] { return silentBlocks - silentSoFar < blocksAfter; }, givesUp);
}

void SilenceRequest::waitWhile(const std::function<bool()>& unfinished, const std::function<bool()>& givesUp)
{
    const auto deadline = std::chrono::steady_clock::now() + kDeadDeviceTimeout;
    while (unfinished() && audioRunning && !givesUp())
    {
        if (std::chrono::steady_clock::now() > deadline)
            audioStopped();
        std::this_thread::sleep_for(kPollInterval);
    }
}

bool SilenceRequest::beginBlock() noexcept
{
    audioRunning.store(true, std::memory_order_relaxed);
    if (phase != Phase::silent)
        return true;

    silentBlocks.fetch_add(1, std::memory_order_relaxed);
    return false;
}

bool SilenceRequest::takeFadeOut() noexcept
{
    auto wanted = Phase::silenceWanted;
    return phase.compare_exchange_strong(wanted, Phase::silent);
}
} // namespace zor
