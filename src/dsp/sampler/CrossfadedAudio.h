#pragma once

#include "analysis/Interpolation.h"

#include <array>

namespace zor
{
/** A sample's first channel as the sampler hears it: with the loop's crossfade and a retrigger's laid over it. The
    audio itself is never written to, since the interface reads it at the same time. */
class CrossfadedAudio
{
public:
    static constexpr int kLongestRetriggerFade = 256;

    CrossfadedAudio() = default;
    explicit CrossfadedAudio(std::span<const float> channel) : frames(channel) {}

    /** The last `length` frames before `loopEnd` fade into those before `loopStart`, so the jump back has no step.
        Neither stretch may begin before frame 0. */
    void setLoopFade(int loopStart, int loopEnd, int length)
    {
        loopFade = {loopEnd - length, length};
        loopDistance = loopEnd - loopStart;
        loopFadeStep = length > 0 ? 1.0f / static_cast<float>(length) : 0.0f;
    }

    /** The new note at `start` carries on the old one from `oldPosition`, fading from `level` to nothing. */
    void setRetriggerFade(int start, int oldPosition, int length, float level)
    {
        clearRetriggerFade();
        for (int i = 0; i < length; ++i)
        {
            const float remaining = 1.0f - static_cast<float>(i) / static_cast<float>(length);
            retriggerFrames[static_cast<size_t>(i)] = (*this)[start + i] + (*this)[oldPosition + i] * level * remaining;
        }
        retriggerFade = {start, length};
    }

    void clearRetriggerFade() { retriggerFade = {}; }

    int size() const { return static_cast<int>(frames.size()); }

    float operator[](int index) const { return frameAt(index, true); }

    /** Between the frame at `position` and `next`, the frame that playback reaches after it. */
    float linearAt(double position, int next) const
    {
        const int index = static_cast<int>(position);
        const float from = (*this)[index];
        return from + static_cast<float>(position - index) * ((*this)[next] - from);
    }

    float cubicAt(double position) const { return cubicAt(position, true); }

    /** For the cycle reader, whose cycles were measured on the sample as it is. A stretched note never loops, nor does
        one that fades out as its stretch is switched off. */
    float cubicAtWithoutLoopFade(double position) const { return cubicAt(position, false); }

private:
    /** The frames as `interpolateCubic` takes them. */
    struct View
    {
        const CrossfadedAudio& audio;
        bool withLoopFade;

        size_t size() const { return audio.frames.size(); }
        float operator[](size_t index) const { return audio.frameAt(static_cast<int>(index), withLoopFade); }
    };

    float frameAt(int index, bool withLoopFade) const
    {
        if (retriggerFade.touches(index, 1))
            return retriggerFrames[static_cast<size_t>(index - retriggerFade.start)];

        const float own = frames[static_cast<size_t>(index)];
        if (!withLoopFade || !loopFade.touches(index, 1))
            return own;

        const float share = static_cast<float>(index - loopFade.start) * loopFadeStep;
        return own + share * (frames[static_cast<size_t>(index - loopDistance)] - own);
    }

    float cubicAt(double position, bool withLoopFade) const
    {
        const int first = static_cast<int>(position) - 1;
        if (first < 0 || first + 4 > size() || (withLoopFade && loopFade.touches(first, 4)) ||
            retriggerFade.touches(first, 4))
            return interpolateCubic(View{*this, withLoopFade}, position);

        const float* const plain = frames.data() + first;
        return catmullRom(plain[0], plain[1], plain[2], plain[3], static_cast<float>(position - (first + 1)));
    }

    struct Region
    {
        int start = 0;
        int length = 0;

        bool touches(int first, int count) const { return first < start + length && first + count > start; }
    };

    std::span<const float> frames;

    Region loopFade;
    int loopDistance = 0;
    float loopFadeStep = 0.0f;

    Region retriggerFade;
    std::array<float, kLongestRetriggerFade> retriggerFrames{};
};
} // namespace zor
