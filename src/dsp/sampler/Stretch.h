#pragma once

#include <algorithm>
#include <cmath>

/** What the two stretch parameters mean, from their normalised values. */
namespace zor
{
struct StretchLength
{
    double factor; ///< 1/8 to 8; an endless note approaches its loop at 4
    bool isEndless;
};

inline StretchLength stretchLengthOf(float normalised)
{
    constexpr int kOriginal = 3;
    constexpr int kEndless = 7;
    constexpr double kEndlessFactor = 4.0;
    const auto step = static_cast<int>(std::lrint(std::clamp(normalised, 0.0f, 1.0f) * kEndless));
    return step == kEndless ? StretchLength{kEndlessFactor, true}
                            : StretchLength{(1 << step) / double{1 << kOriginal}, false};
}

/** The cycles by which the start of the steady run is moved: -32 to 32. */
inline int stretchShiftOf(float normalised)
{
    constexpr float kRangeInCycles = 64.0f;
    return static_cast<int>(std::lrint(kRangeInCycles * (normalised - 0.5f)));
}
} // namespace zor
