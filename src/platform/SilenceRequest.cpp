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

void SilenceRequest::silence(const std::function<bool()>& givesUp)
{
    const auto deadline = std::chrono::steady_clock::now() + kDeadDeviceTimeout;
    phase = Phase::silenceWanted;

    while (phase != Phase::silent && audioRunning && !givesUp())
    {
        if (std::chrono::steady_clock::now() > deadline)
            audioStopped();
        std::this_thread::sleep_for(kPollInterval);
    }
    phase = Phase::silent;
}

bool SilenceRequest::beginBlock() noexcept
{
    audioRunning.store(true, std::memory_order_relaxed);
    return phase != Phase::silent;
}

bool SilenceRequest::takeFadeOut() noexcept
{
    auto wanted = Phase::silenceWanted;
    return phase.compare_exchange_strong(wanted, Phase::silent);
}
} // namespace zor
