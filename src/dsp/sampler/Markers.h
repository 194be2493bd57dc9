#pragma once

#include <algorithm>

namespace zor
{
/** The sampler's markers, in frames. */
struct Markers
{
    float start = 0.0f;
    float end = 0.0f;
    float fadeInLength = 0.0f;
    float fadeOutStart = 0.0f;
    bool startsAtFullLevel = false; ///< the fade-in is too short to be meant

    bool loops = false;
    double loopStart = 0.0;
    double loopEnd = 0.0;

    double stop = 0.0; ///< a note ends on reaching this

    bool isFadingIn(float frame) const { return frame < start + fadeInLength; }

    float gainAt(float frame) const
    {
        constexpr float kSilentGain = 1e-6f;
        float gain = 1.0f;
        if (isFadingIn(frame))
            gain = (frame - start) / fadeInLength;
        else if (frame >= fadeOutStart)
            gain = (end - frame) / std::max(1.0f, end - fadeOutStart);
        return gain >= kSilentGain ? std::min(gain, 1.0f) : 0.0f;
    }

    /** The frame that playback reaches after `frame`: past the loop's last frame comes its first, which is also what a
        read between the two must lean towards. */
    int frameAfter(int frame) const
    {
        const int next = frame + 1;
        const bool wraps = loops && loopStart < loopEnd && next >= loopEnd;
        return wraps ? next - static_cast<int>(loopEnd - loopStart) : next;
    }

    /** Twice, for a loop that is shorter than a step. */
    double wrap(double position) const
    {
        for (int pass = 0; pass < 2 && loops && position >= loopEnd; ++pass)
            position += loopStart - loopEnd;
        return position;
    }
};
} // namespace zor
