#pragma once

#include "library/Sample.h"

#include <algorithm>

/** Snapping to a sample's zero crossings. Positions are fractions of the sample; without crossings nothing snaps. */
namespace zor
{
inline auto firstCrossingFrom(const ZOR_Sample& sample, float position)
{
    return std::ranges::lower_bound(sample.getZeroCrossings(), position, {}, &ZOR_Sample::ZeroCrossing::position);
}

inline float snapForward(const ZOR_Sample& sample, float position)
{
    const auto& crossings = sample.getZeroCrossings();
    const auto next = firstCrossingFrom(sample, position);
    return crossings.empty() ? position : next != crossings.end() ? next->position : 1.0f;
}

inline float snapBack(const ZOR_Sample& sample, float position)
{
    const auto& crossings = sample.getZeroCrossings();
    const auto after = std::ranges::upper_bound(crossings, position, {}, &ZOR_Sample::ZeroCrossing::position);
    return crossings.empty() ? position : after != crossings.begin() ? std::prev(after)->position : 0.0f;
}

/** Onward in the direction of the move, so that a small step is not snapped back to where it came from. */
inline float snapToCandidatePoint(const ZOR_Sample& sample, float from, float to)
{
    return to == from ? to : to > from ? snapForward(sample, to) : snapBack(sample, to);
}

inline bool risesAt(const ZOR_Sample& sample, float position)
{
    const auto next = firstCrossingFrom(sample, position);
    return next != sample.getZeroCrossings().end() && next->rising;
}
} // namespace zor
