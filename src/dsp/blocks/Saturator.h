#pragma once

namespace zor
{
/** Soft clipping: close to tanh up to 3, where it reaches 1; beyond that it rises again with a slope of 1/9. */
template <typename Sample>
Sample saturate(Sample x)
{
    const Sample square = x * x;
    return x * (27.0f + square) / (27.0f + 9.0f * square);
}
} // namespace zor
