#pragma once

namespace zor
{
/** One frame of two channels, side by side in a vector register: arithmetic on it costs what it would for one.
    `frame[0]` and `frame[1]` are the channels, and a plain number in an expression stands for both. */
using Stereo = double __attribute__((vector_size(2 * sizeof(double))));

inline constexpr int kNumChannels = 2;

inline Stereo bothChannels(double value)
{
    return Stereo{value, value};
}

inline Stereo larger(Stereo a, Stereo b)
{
    return a > b ? a : b;
}

inline Stereo magnitude(Stereo value)
{
    return larger(value, -value);
}

/** Unlike std::clamp, this turns a NaN into `low`, so that the result is safe to make an index of. */
template <typename Value>
Value clampFinite(Value value, Value low, Value high)
{
    const Value raised = value > low ? value : low;
    return raised < high ? raised : high;
}

inline Stereo clampFinite(Stereo value, double low, double high)
{
    return clampFinite(value, bothChannels(low), bothChannels(high));
}
} // namespace zor
