#pragma once

#include <cmath>

namespace zor
{
struct ValueAndSlope
{
    double value, slope;
};

/** Where a rising function crosses zero between `low` and `high`: Newton's method, halving the interval whenever a
    step would leave it. For making tables, not for the audio thread. */
template <typename Function>
double findRoot(Function function, double low, double high, double guess, double tolerance)
{
    constexpr int kMaxIterations = 100;
    double x = guess;
    for (int iteration = 0; iteration < kMaxIterations; ++iteration)
    {
        const auto [value, slope] = function(x);
        (value > 0.0 ? high : low) = x;

        const double next = x - value / slope;
        if (std::abs(next - x) < tolerance)
            return next;
        x = next > low && next < high ? next : 0.5 * (low + high);
    }
    return x;
}
} // namespace zor
