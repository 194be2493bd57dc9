#pragma once

#include <juce_events/juce_events.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace zor
{
/** Has the audio thread fade one block out and render silence from then on, until it is released, so that whatever
    must not be heard can happen without a click: a preset that loads, a device that changes, a processor that goes.

    The audio thread may not signal, so the thread that asks looks, but only during the one block that a fade takes
    and the few after it: a worker by waiting, the message thread on a timer, which leaves it free meanwhile. */
class SilenceRequest : private juce::Timer
{
public:
    ~SilenceRequest() override { stopTimer(); }

    // Any thread but the audio thread.

    /** Returns once the faded block has been rendered and `blocksAfter` silent ones after it, at once when no blocks
        come, and early when `givesUp` says so. The silence lasts until `release` in every case. Not for the message
        thread. */
    void silence(
        const std::function<bool()>& givesUp = [] { return false; }, int blocksAfter = 0);

    void release() { phase = Phase::playing; }

    /** No block will come to be faded out, so the silence is there at once until the next one does. */
    void audioStopped() { audioRunning = false; }

    // The message thread.

    /** Returns at once; `whenSilent` runs once the faded block and `blocksAfter` silent ones have been rendered, or
        soon when no blocks come. A request made while another waits is served with it, after it. Destroying the
        request drops what still waits. */
    void silenceThen(std::function<void()> whenSilent, int blocksAfter = 0);

    // The audio thread.

    /** Call it at the start of every block. While it returns false the block is to be silent. */
    bool beginBlock() noexcept;

    /** Call it after a rendered block. When it returns true, that block is to be faded out. */
    bool takeFadeOut() noexcept;

private:
    enum class Phase
    {
        playing,
        silenceWanted,
        silent
    };

    /** Where a wait stands: false once it need wait no more. */
    class Wait
    {
    public:
        Wait(SilenceRequest& owner, int blocksAfter);
        bool goesOn();

    private:
        SilenceRequest& request;
        const int blocksAfter;
        const std::chrono::steady_clock::time_point deadline;
        std::optional<int> silentAtFade;
    };

    void timerCallback() override;

    std::atomic<Phase> phase{Phase::playing};
    std::atomic<bool> audioRunning{false};
    std::atomic<int> silentBlocks{0};

    std::optional<Wait> messageThreadWait;
    std::vector<std::function<void()>> whenSilentCalls;
};
} // namespace zor
