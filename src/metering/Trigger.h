#pragma once

#include <algorithm>
#include <optional>
#include <span>

namespace zor
{
/** The last place up to `latest` at which `signal` rises through zero, to a fraction of a frame.

    A crossing counts only after the signal has been well below zero, so that a ripple near zero cannot make the
    trace jump between two places in the cycle. */
inline std::optional<double> findRisingTrigger(std::span<const float> signal, size_t latest)
{
    constexpr float kArmingFraction = 0.5f;
    const float armingLevel = kArmingFraction * *std::ranges::min_element(signal);

    std::optional<double> trigger;
    bool armed = false;
    for (size_t i = 1; i <= latest; ++i)
    {
        armed = armed || signal[i - 1] < std::min(armingLevel, 0.0f);
        if (armed && signal[i] >= 0.0f)
        {
            trigger = static_cast<double>(i) - signal[i] / (signal[i] - signal[i - 1]);
            armed = false;
        }
    }
    return trigger;
}
} // namespace zor
