/*
 * Multiplies samples by a gain that moves linearly to its target over a set number of frames and
 * is bent into a smoothstep when applied.
 */
#pragma once

#include <algorithm>

namespace zor
{
/** Fades between silence and full level along a smoothstep, always in the same time. */
class Fade
{
public:
    void setLength(int frames) { length = std::max(1, frames); }
    bool isRunning() const { return countdown > 0; }

    void jumpTo(float level)
    {
        gain = target = level;
        countdown = 0;
    }

    void moveTo(float level)
    {
        // Repeating the current target must not restart a running fade.
        if (level == target)
            return;

        target = level;
        countdown = length;
        step = (target - gain) / static_cast<float>(length);
    }

    void apply(float* samples, int numFrames)
    {
        // At full level the loop ends at once; a gain resting at 0 keeps silencing.
        for (int i = 0; i < numFrames && (isRunning() || gain < 1.0f); ++i)
        {
            // The last step takes the target itself, so rounding errors do not stay.
            if (isRunning())
                gain = --countdown == 0 ? target : gain + step;
            samples[i] *= gain * gain * (3.0f - 2.0f * gain);
        }
    }

private:
    int length = 1;
    int countdown = 0;
    float gain = 1.0f, target = 1.0f, step = 0.0f;
};
} // namespace zor
