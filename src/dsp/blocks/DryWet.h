#pragma once

#include "dsp/models/Smoother.h"

#include <array>

namespace zor
{
/** The gain of one side of a dry/wet control. Both sides are at full level in the middle of its travel. */
inline constexpr std::array kDryWetCurve{0.0f, 0.05f, 0.1f, 0.2f, 0.5f, 0.8f, 0.999f,
                                         1.0f, 1.0f,  1.0f, 1.0f, 1.0f, 1.0f};

inline float dryWetGain(float amount)
{
    if (!(amount > 0.0f))
        return 0.0f;
    if (amount >= 1.0f)
        return 1.0f;

    const float position = amount * static_cast<float>(kDryWetCurve.size() - 1);
    const auto index = static_cast<size_t>(position);
    return std::lerp(kDryWetCurve[index], kDryWetCurve[index + 1], position - static_cast<float>(index));
}

/** Blends a processed signal with the dry one, gliding to each new wet amount. */
class DryWetMixer
{
public:
    /** The wet amount as it glides. */
    Smoother& getAmount() { return amount; }

    /** The result replaces `wet`. Within a sub-block the two gains move in straight lines. */
    void mixDryWet(float* wet, const float* dry, float targetAmount, int numFrames)
    {
        const auto first = static_cast<float>(amount.next(targetAmount));
        const auto last = static_cast<float>(amount.skip(targetAmount, numFrames - 1));

        const float dryGain = dryWetGain(1.0f - first);
        const float wetGain = dryWetGain(first);
        const float dryStep = (dryWetGain(1.0f - last) - dryGain) / static_cast<float>(numFrames);
        const float wetStep = (dryWetGain(last) - wetGain) / static_cast<float>(numFrames);

        for (int i = 0; i < numFrames; ++i)
        {
            const auto steps = static_cast<float>(i);
            wet[i] = dry[i] * (dryGain + steps * dryStep) + wet[i] * (wetGain + steps * wetStep);
        }
    }

private:
    Smoother amount{0.005};
};
} // namespace zor
