#pragma once

#include <atomic>
#include <functional>

namespace zor
{
/** Has the audio thread fade one block out and render silence from then on, until it is released, so that whatever
    must not be heard can happen without a click: a preset that loads, a device that changes, a processor that goes.

    The audio thread may not signal, so the thread that asks looks, but only during the one block that a fade takes. */
class SilenceRequest
{
public:
    // Any thread but the audio thread.

    /** Returns once the faded block has been rendered and `blocksAfter` silent ones after it, at once when no blocks
        come, and early when `givesUp` says so. The silence lasts until `release` in every case. */
    void silence(
        const std::function<bool()>& givesUp = [] { return false; }, int blocksAfter = 0);

    void release() { phase = Phase::playing; }

    /** No block will come to be faded out, so `silence` returns at once until the next one does. */
    void audioStopped() { audioRunning = false; }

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

    void waitWhile(const std::function<bool()>& unfinished, const std::function<bool()>& givesUp);

    std::atomic<Phase> phase{Phase::playing};
    std::atomic<bool> audioRunning{false};
    std::atomic<int> silentBlocks{0};
};
} // namespace zor
