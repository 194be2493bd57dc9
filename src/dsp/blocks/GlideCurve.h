#pragma once

#include <cmath>

namespace zor
{
/** The share of its way that a glide has covered after the share `progress` of its time. A `curve` of 0.5 is a
    straight line; towards 0 it becomes a cubic that starts slowly, towards 1 a cubic that starts fast. */
inline float glideShape(float progress, float curve)
{
    const float remaining = 1.0f - progress;
    const float cubic = curve < 0.5f ? progress * progress * progress : 1.0f - remaining * remaining * remaining;
    return progress + (cubic - progress) * std::abs(2.0f * curve - 1.0f);
}

/** Where the voice's glide stands. */
struct Glide
{
    float current = 0.0f;  ///< pitch, without bend and tuning
    float target = 0.0f;   ///< pitch
    float progress = 0.0f; ///< along the curve, 0 to 1
};
} // namespace zor
