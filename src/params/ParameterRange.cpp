/*
 * Chooses, from a parameter's display type, how a fader position from 0 to 1 becomes a real value
 * and back. Some types use JUCE's own skew and interval, others the pairs of conversion functions
 * defined here.
 */
#include "params/ParameterRange.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kFineAtTheBottom = 0.3f;
constexpr float kFineAtTheCentre = 0.5f;
constexpr float kMidTravelDb = -5.0f;

/** The skew that puts kMidTravelDb at the middle of a fader, whatever its range. */
float decibelSkew(float start, float end)
{
    // Needs start < -5 < end, or the logarithms have no usable result. For -60 to 3 this is
    // log(0.5) / log(55 / 63), about 5.1.
    return std::log(0.5f) / std::log((kMidTravelDb - start) / (end - start));
}

float roundedFrom0to1(float start, float end, float proportion)
{
    return std::clamp(std::nearbyint(start + (end - start) * proportion), start, end);
}

float clampedTo0to1(float start, float end, float value)
{
    return (std::clamp(value, start, end) - start) / (end - start);
}

float invertedDecibelFrom0to1(float start, float end, float proportion)
{
    // Runs backwards: proportion 0 gives end and 1 gives start. The clamp keeps pow from a
    // negative base.
    return start + (end - start) * std::pow(std::clamp(1.0f - proportion, 0.0f, 1.0f), 1.0f / decibelSkew(start, end));
}

float invertedDecibelTo0to1(float start, float end, float value)
{
    return 1.0f - std::pow(clampedTo0to1(start, end, value), decibelSkew(start, end));
}
} // namespace

juce::NormalisableRange<float> createRangeForDisplayType(const ParameterInfo& info)
{
    const float start = info.minValue;
    const float end = info.maxValue;
    constexpr bool kSymmetric = true;

    switch (info.displayType)
    {
        case kDisplayTime:
        case kDisplayRatio: return {start, end, 0.0f, kFineAtTheBottom};
        // The table's -1 to 1 becomes -100 to 100 here, in steps of 1.
        case kDisplayPercent: return {start * 100.0f, end * 100.0f, 1.0f};
        case kDisplaySemitones:
        case kDisplayCents: return {start, end, 1.0f, 1.0f, kSymmetric};
        case kDisplayFineTune: return {start, end, 0.1f, 1.0f, kSymmetric};
        case kDisplayFrequency: return {start, end, 1.0f, kFineAtTheBottom};
        case kDisplayDecibels: return {start, end, 0.1f, decibelSkew(start, end)};
        case kDisplayGainTrim: return {start, end, 0.0f, kFineAtTheCentre, kSymmetric};
        case kDisplaySteps:
        // Half of 0 to 7 is 3.5, which rounds to 4.
        case kDisplayOctave: return {start, end, roundedFrom0to1, clampedTo0to1};
        case kDisplayThreshold: return {start, end, invertedDecibelFrom0to1, invertedDecibelTo0to1};
        default: return {start, end};
    }
}
