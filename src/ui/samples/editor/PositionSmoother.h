#pragma once

#include <algorithm>
#include <cmath>
#include <optional>

namespace zor
{
/** Turns a play position that moves once per audio block into one that moves with every frame of the screen. It
    learns the speed, runs on at that speed between reports, and jumps only when the position itself has jumped. */
class PositionSmoother
{
public:
    /** A position of 0 means that nothing plays. */
    double next(double position, double nowMs)
    {
        const double frameMs = std::clamp(nowMs - previousFrameMs, 0.0, kLongestFrameMs);
        previousFrameMs = nowMs;

        const bool hasStalled = position == lastReport && nowMs - lastReportMs > kStaleMs;
        if (position == 0.0 || lastReport == 0.0 || hasStalled)
            speed.reset();
        else if (position != lastReport)
            learn(position, nowMs - lastReportMs);

        if (position != lastReport)
        {
            lastReport = position;
            lastReportMs = nowMs;
        }

        if (speed)
            smoothed = std::lerp(smoothed + *speed * frameMs, lastReport + *speed * (nowMs - lastReportMs), kPull);
        else
            smoothed = position;
        return std::clamp(smoothed, 0.0, 1.0);
    }

private:
    static constexpr double kLongestFrameMs = 50.0;
    static constexpr double kStaleMs = 250.0;
    static constexpr double kJumpMs = 120.0;
    static constexpr double kSmallestJump = 0.01;
    static constexpr double kSpeedSmoothing = 0.15;
    static constexpr double kPull = 0.08;

    void learn(double position, double elapsedMs)
    {
        const double moved = position - lastReport;
        if (speed && std::abs(moved - *speed * elapsedMs) > std::max(std::abs(*speed) * kJumpMs, kSmallestJump))
            smoothed = position;
        else if (elapsedMs > 1.0 && elapsedMs < kStaleMs)
            speed = std::lerp(speed.value_or(moved / elapsedMs), moved / elapsedMs, kSpeedSmoothing);
    }

    double lastReport = 0.0;
    double lastReportMs = 0.0;
    double previousFrameMs = 0.0;
    double smoothed = 0.0;
    std::optional<double> speed; ///< per millisecond
};
} // namespace zor
