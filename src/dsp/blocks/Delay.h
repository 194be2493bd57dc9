#pragma once

#include "dsp/models/History.h"
#include "interfaces/ModuleIds.h"

namespace zor
{
/** How far ahead the compressor and the limiters look. The sampler's envelope is delayed to match its limiter. */
inline constexpr float kLookaheadSeconds = 0.005f;

/** Rounds down, from the time as a float: 5 ms are 239 frames at 48 kHz. */
inline int delayInFrames(float seconds, double sampleRate)
{
    return static_cast<int>(static_cast<double>(seconds) * sampleRate);
}

/** Delays one channel by a whole number of frames. */
class Delay
{
public:
    /** Allocates and clears. */
    void prepare(float seconds, double sampleRate)
    {
        frames = delayInFrames(seconds, sampleRate);
        history.prepare(frames, kMaxSubBlockFrames);
    }

    void reset() { history.clear(); }

    /** Takes a sub-block and returns the delayed one, which is valid until the next call. */
    const float* process(const float* input, int numFrames) { return history.append(input, numFrames) - frames; }

private:
    History<float> history;
    int frames = 0;
};
} // namespace zor
