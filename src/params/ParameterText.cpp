/*
 * Turns a parameter's value into the text and unit shown for it. The overload taking a
 * ParameterInfo handles three compressor parameters itself and passes the rest to the switch on
 * display type. That switch picks a small formatter, and the formatters share the number helpers
 * at the top, some of which truncate while others round.
 */
#include "params/ParameterText.h"

#include "params/ChoiceNames.h"

#include <charconv>
#include <cmath>

namespace
{
constexpr float kHighestShownHertz = 22050.0f;
constexpr float kSplitStepsInCycles = 64.0f;

// The cast drops the fraction towards zero, so 99.9 shows as 99 and -0.4 as 0.
juce::String whole(float value)
{
    return juce::String(static_cast<int>(value));
}

juce::String number(float value, std::chars_format format, int precision)
{
    // The buffer starts zeroed and to_chars may write just 63 of its 64 bytes, so the text stays
    // terminated although to_chars adds no terminator.
    std::array<char, 64> text{};
    std::to_chars(text.data(), text.data() + text.size() - 1, value, format, precision);
    return {text.data()};
}

juce::String decimals(float value, int count)
{
    // A stepped range reaches zero only to within rounding, which must not show as "-0.0".
    const auto text = number(value, std::chars_format::fixed, count);
    return text.containsOnly("-0.") ? text.removeCharacters("-") : text;
}

juce::String plain(float value)
{
    return number(value, std::chars_format::general, 6);
}

juce::String nameAt(std::span<const char* const> names, float position)
{
    // Truncates, so 1.7 picks index 1; an index outside the list gives an empty name.
    const auto index = static_cast<int>(position);
    return juce::isPositiveAndBelow(index, names.size()) ? juce::String::fromUTF8(names[static_cast<size_t>(index)])
                                                         : juce::String();
}

ValueText formatTime(float seconds)
{
    if (seconds >= 1.0f)
        return {decimals(seconds, 1), "s"};
    // 0.25 shows as 250 ms and 0.0042 as 4.2 ms. Truncating keeps 0.9999 at 999 ms instead of
    // 1000.
    return {seconds >= 0.01f ? whole(seconds * 1000.0f) : decimals(seconds * 1000.0f, 1), "ms"};
}

ValueText formatFrequency(float hertz)
{
    if (hertz < 1.0f || hertz > kHighestShownHertz)
        return {};
    if (hertz < 1000.0f)
        return {whole(hertz), "Hz"};
    // 1500 gives 1.50 kHz and 12000 gives 12.0 kHz.
    return {decimals(hertz / 1000.0f, hertz < 10000.0f ? 2 : 1), "kHz"};
}

juce::String formatStretchLength(float normalisedValue)
{
    constexpr float kLast = kStretchLengthNames.size() - 1;
    // Rounding comes first because nameAt truncates: with eight names, 0.428571 * 7 is 2.999997
    // and must pick index 3.
    return nameAt(kStretchLengthNames, std::clamp(std::nearbyint(normalisedValue * kLast), 0.0f, kLast));
}

juce::String formatStretchSplit(float normalisedValue)
{
    // 0.5 is the centre: 0.75 gives +16, and the ends give -32 and +32.
    const auto cycles = static_cast<int>(std::nearbyint((normalisedValue - 0.5f) * kSplitStepsInCycles));
    if (cycles == 0)
        return "auto";
    return (cycles > 0 ? "+" : "") + juce::String(cycles);
}
} // namespace

juce::String formatDecibels(float decibels)
{
    const auto text = decimals(decibels, 1);
    // Testing the rounded text as well stops 0.04 from showing as "+ 0.0".
    return decibels > 0.0f && text != "0.0" ? "+ " + text : text;
}

ValueText formatParameterValue(ParameterDisplayType type, float normalisedValue, float realValue)
{
    switch (type)
    {
        case kDisplayTime: return formatTime(realValue);
        case kDisplayPercent: return {whole(realValue), "%"};
        case kDisplaySemitones: return {whole(realValue), "st"};
        case kDisplayFrequency: return formatFrequency(realValue);
        case kDisplayDecibels: return {formatDecibels(realValue), "dB"};
        case kDisplayPlain: return {plain(realValue), {}};
        case kDisplayBpm: return {whole(realValue), " "};
        case kDisplayOctave: return {whole(realValue), "oct"};
        case kDisplayAmount:
        case kDisplayCurve:
        case kDisplayThreshold: return {whole(normalisedValue * 100.0f), "%"};
        case kDisplayGainTrim: return {decimals(realValue, 2), "dB"};
        case kDisplayCents: return {plain(realValue), "cents"};
        case kDisplayWaveform: return {nameAt(kOscillatorWaveNames, realValue), " "};
        case kDisplayFilterType: return {nameAt(kFilterTypeNames, realValue), " "};
        case kDisplayDistortionType: return {nameAt(kDistortionTypeNames, realValue), " "};
        case kDisplayFineTune: return {decimals(realValue, 1), "st"};
        case kDisplayStretchLength: return {formatStretchLength(normalisedValue), {}};
        case kDisplayStretchSplit: return {formatStretchSplit(normalisedValue), {}};
        case kDisplaySteps:
        case kDisplayOnOff:
        case kDisplayRatio: break;
    }
    return {};
}

ValueText formatParameterValue(const ParameterInfo& info, float normalisedValue, float realValue)
{
    switch (info.index)
    {
        case Param::compressorAttack:
        // These two hold milliseconds, while formatTime takes seconds: 250 becomes 0.25 and shows
        // as 250 ms.
        case Param::compressorRelease: return formatTime(realValue / 1000.0f);
        case Param::compressorThreshold: return {whole(realValue), "dB"};
        default: return formatParameterValue(info.displayType, normalisedValue, realValue);
    }
}
