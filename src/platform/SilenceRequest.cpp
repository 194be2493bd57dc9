#include "platform/SilenceRequest.h"

#include <thread>

namespace zor
{
namespace
{
constexpr auto kPollInterval = std::chrono::microseconds(500);
constexpr int kMessageThreadPollMs = 1;

// A device can die without saying so. This is longer than any block: 8192 frames at 8 kHz take a second.
constexpr auto kDeadDeviceTimeout = std::chrono::seconds(2);
} // namespace

SilenceRequest::Wait::Wait(SilenceRequest& owner, int blocks)
    : request(owner), blocksAfter(blocks), deadline(std::chrono::steady_clock::now() + kDeadDeviceTimeout)
{
    request.phase = Phase::silenceWanted;
}

bool SilenceRequest::Wait::goesOn()
{
    if (!request.audioRunning)
        return false;
    if (std::chrono::steady_clock::now() > deadline)
    {
        request.audioStopped();
        return false;
    }

    if (request.phase != Phase::silent)
        return true;
    if (!silentAtFade)
        silentAtFade = request.silentBlocks.load();
    return request.silentBlocks - *silentAtFade < blocksAfter;
}

void SilenceRequest::silence(const std::function<bool()>& givesUp, int blocksAfter)
{
    Wait wait(*this, blocksAfter);
    while (wait.goesOn() && !givesUp())
        std::this_thread::sleep_for(kPollInterval);
    phase = Phase::silent;
}

void SilenceRequest::silenceThen(std::function<void()> whenSilent, int blocksAfter)
{
    // Even when no blocks come, the call waits for the timer, since it may well destroy the caller.
    whenSilentCalls.push_back(std::move(whenSilent));
    if (!messageThreadWait)
    {
        messageThreadWait.emplace(*this, blocksAfter);
        startTimer(kMessageThreadPollMs);
    }
}

void SilenceRequest::timerCallback()
{
    if (messageThreadWait->goesOn())
        return;

    stopTimer();
    messageThreadWait.reset();
    phase = Phase::silent;

    // A call may well destroy this request, so nothing of it is touched after.
    const auto calls = std::exchange(whenSilentCalls, {});
    for (const auto& call : calls)
        call();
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
