#pragma once

#include <algorithm>
#include <span>

namespace zor
{
/** The cubic through four neighbouring frames, at `t` (0 to 1) between the second and the third. */
constexpr float catmullRom(float before, float from, float to, float after, float t)
{
    const float slope = 0.5f * (to - before);
    const float square = before - 2.5f * from + 2.0f * to - 0.5f * after;
    const float cube = 0.5f * (after - before) + 1.5f * (from - to);
    return ((cube * t + square) * t + slope) * t + from;
}

/** The value of `frames` (anything with `size` and `[]`) at a position that is not negative. The first and the last
    frame stand in for those beyond them. */
template <typename Frames>
float interpolateCubic(const Frames& frames, double position)
{
    const int last = static_cast<int>(frames.size()) - 1;
    const int index = static_cast<int>(position);
    const auto at = [&](int offset) { return frames[static_cast<size_t>(std::clamp(index + offset, 0, last))]; };
    return catmullRom(at(-1), at(0), at(1), at(2), static_cast<float>(position - index));
}
} // namespace zor
