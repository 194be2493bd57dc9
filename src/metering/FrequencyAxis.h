#pragma once

#include <cmath>

/** The logarithmic frequency axis of the spectrum: ten octaves from 20 Hz. */
namespace zor::frequencyAxis
{
inline constexpr float kLowestHertz = 20.0f;
inline constexpr float kOctaves = 10.0f;

/** 0 at the left edge, 1 at the right. */
inline float positionOf(float hertz)
{
    return std::log2(hertz / kLowestHertz) / kOctaves;
}

inline float frequencyAt(float position)
{
    return kLowestHertz * std::exp2(position * kOctaves);
}
} // namespace zor::frequencyAxis
