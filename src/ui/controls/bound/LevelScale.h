#pragma once

#include "params/Parameter.h"

namespace zor
{
/** An upright scale in decibels that follows a parameter's own range, so that a meter agrees with its handle. */
class LevelScale
{
public:
    LevelScale(const ZOR_Parameter& level, float topY, float bottomY) : parameter(level), top(topY), bottom(bottomY) {}

    /** A level beyond the range lies on its end; one that is not a number, on the bottom. */
    float toY(float decibels) const
    {
        const auto& info = parameter.info;
        const float inRange = decibels > info.minValue ? std::min(decibels, info.maxValue) : info.minValue;
        return std::lerp(bottom, top, parameter.convertTo0to1(inRange));
    }

    float toNormalised(float y) const { return std::clamp((bottom - y) / (bottom - top), 0.0f, 1.0f); }

private:
    const ZOR_Parameter& parameter;
    float top;
    float bottom;
};
} // namespace zor
