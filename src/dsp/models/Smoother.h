#pragma once

#include <algorithm>
#include <cmath>

namespace zor
{
/** A one-pole smoother: each step covers a fixed share of the way to the target. Once the rest is too small to hear
    it lands on the target, and from then on costs nothing. */
class Smoother
{
public:
    Smoother() = default;
    explicit Smoother(double sharePerStep) : share(sharePerStep) {}

    void setShare(double sharePerStep) { share = sharePerStep; }

    double get() const { return value; }
    void set(double newValue) { value = newValue; }
    bool isAt(double target) const { return value == target; }

    /** One step. */
    double next(double target)
    {
        value += (target - value) * share;
        return land(target);
    }

    /** Many steps at once. */
    double skip(double target, int steps)
    {
        if (isAt(target))
            return value;

        value = target + (value - target) * std::pow(1.0 - share, steps);
        return land(target);
    }

    /** Writes the value after each of `steps` steps. */
    void fill(double target, float* values, int steps)
    {
        if (isAt(target))
        {
            std::fill_n(values, steps, static_cast<float>(value));
            return;
        }

        double distance = value - target;
        for (int i = 0; i < steps; ++i)
        {
            distance *= 1.0 - share;
            values[i] = static_cast<float>(target + distance);
        }
        value = target + distance;
        land(target);
    }

private:
    double land(double target)
    {
        constexpr double kTolerance = 1e-6;
        if (!(std::abs(value - target) > kTolerance * std::max(1.0, std::abs(target))))
            value = target;
        return value;
    }

    double share = 1.0;
    double value = 0.0;
};
} // namespace zor
