/*
 * Reduces the mono mix to two pictures: up to 1024 segments with their extremes, and a fixed row
 * of bars with their peaks. One pass over the audio gathers extremes and energies for each slice,
 * and the colours are then worked out from the slices alone. Heights are divided by the peak of
 * the mix.
 */
#include "analysis/WaveformSummary.h"

#include <juce_graphics/juce_graphics.h>

#include <numbers>

namespace zor
{
namespace
{
constexpr size_t kMostSegments = 1024;
constexpr size_t kColourPoints = 96;
constexpr float kLoudShareOfPeak = 0.03f;

/** The window in which a frequency is estimated. It shrinks in proportion for sounds below a second. */
constexpr double kWindowSeconds = 0.08;

constexpr double kLowHz = 50.0, kMiddleHz = 110.0, kHighHz = 220.0;
constexpr juce::uint32 kLowColour = 0xff3a71ff, kMiddleColour = 0xffff8a00, kHighColour = 0xffffe94a;

struct Slice
{
    float min = 0.0f, max = 0.0f;
    // Sums and not means, so that the slices of a window can be pooled by adding.
    double energy = 0.0;
    double differenceEnergy = 0.0;

    float peak() const { return std::max(-min, max); }
};

std::span<const float> partOf(std::span<const float> audio, size_t index, size_t numParts)
{
    // Each part ends where the next starts, so none overlap and no frame is lost: 10 frames in 4
    // parts start at 0, 2, 5 and 7.
    const size_t start = audio.size() * index / numParts;
    return audio.subspan(start, audio.size() * (index + 1) / numParts - start);
}

std::vector<Slice> measureSlices(std::span<const float> audio)
{
    // There are never more slices than frames, so none is empty, which the search for extremes
    // relies on.
    std::vector<Slice> slices(std::min(audio.size(), kMostSegments));
    double previous = 0.0;
    for (size_t index = 0; auto& slice : slices)
    {
        const auto frames = partOf(audio, index++, slices.size());
        const auto [min, max] = std::ranges::minmax(frames);
        slice = {min, max};
        for (const double value : frames)
        {
            slice.energy += value * value;
            // The previous value carries over from slice to slice, so the step across a border
            // counts too. The very first frame is compared with 0.
            slice.differenceEnergy += juce::square(value - std::exchange(previous, value));
        }
    }
    return slices;
}

juce::uint32 colourOf(double hertz)
{
    const auto blend = [hertz](juce::uint32 from, juce::uint32 to, double fromHz, double toHz)
    {
        // The share runs with the logarithm of the frequency: 74 Hz is about half way from 50 to
        // 110. Raising the frequency to the lower end first gives 0 Hz a share of 0.
        const double share = std::log(std::max(hertz, fromHz) / fromHz) / std::log(toHz / fromHz);
        return juce::Colour(from).interpolatedWith(juce::Colour(to), static_cast<float>(share)).getARGB();
    };
    return hertz < kMiddleHz ? blend(kLowColour, kMiddleColour, kLowHz, kMiddleHz)
                             : blend(kMiddleColour, kHighColour, kMiddleHz, kHighHz);
}

/** Differencing scales a sine by its angular frequency, so the ratio of the two energies gives that away. */
double estimateHertz(std::span<const Slice> window, double sampleRate)
{
    double energy = 0.0, differenceEnergy = 0.0;
    for (const auto& slice : window)
    {
        energy += slice.energy;
        differenceEnergy += slice.differenceEnergy;
    }
    // At 44100 Hz a ratio of 0.0002 gives about 99 Hz. A window of next to no energy counts as 0
    // Hz.
    return energy > 1e-12 ? std::sqrt(differenceEnergy / energy) * sampleRate / (2.0 * std::numbers::pi) : 0.0;
}

/** The colours at the centres of `numPoints` equal parts. */
std::vector<juce::uint32> colourPoints(const Sound& sound, std::span<const Slice> slices, size_t numPoints)
{
    const size_t count = slices.size();
    const double halfWindowSeconds = 0.5 * kWindowSeconds * std::min(sound.seconds(), 1.0);
    // Half the window in slices, rounded up: 2 seconds in 1024 slices give 20.48 and so 21 on
    // either side of the centre.
    const auto radius = static_cast<size_t>(std::ceil(halfWindowSeconds / (sound.seconds() / double(count))));
    const float threshold = kLoudShareOfPeak * peakOf(sound.mono);

    std::vector<juce::uint32> colours;
    bool hasBeenLoud = false;
    for (size_t point = 0; point < numPoints; ++point)
    {
        // With as many points as slices, each point falls on its own slice.
        const size_t centre = (2 * point + 1) * count / (2 * numPoints);
        const size_t first = centre - std::min(centre, radius);
        const auto window = slices.subspan(first, std::min(centre + radius + 1, count) - first);

        const bool isLoud = std::ranges::any_of(window, [&](const auto& part) { return part.peak() >= threshold; });
        // Once something loud has been seen, a quiet window repeats the colour before it, as its
        // own estimate would be of little but noise. Quiet windows ahead of that still get their
        // own.
        colours.push_back(hasBeenLoud && !isLoud ? colours.back() : colourOf(estimateHertz(window, sound.sampleRate)));
        hasBeenLoud |= isLoud;
    }
    return colours;
}

float normalisingDivisor(const Sound& sound)
{
    const float peak = peakOf(sound.mono);
    // Silence is divided by 1 and stays at 0.
    return peak > 0.0f ? peak : 1.0f;
}
} // namespace

std::vector<WaveformSegment> summariseWaveform(const Sound& sound)
{
    const auto slices = measureSlices(sound.mono);
    if (slices.empty())
        return {};

    const auto colours = colourPoints(sound, slices, slices.size());
    const float peak = normalisingDivisor(sound);

    std::vector<WaveformSegment> segments;
    segments.reserve(slices.size());
    for (const auto& slice : slices)
        segments.push_back({slice.min / peak, slice.max / peak, colours[segments.size()]});
    return segments;
}

std::vector<float> peakBars(const Sound& sound)
{
    const float peak = normalisingDivisor(sound);
    std::vector<float> bars(kNumBars);
    for (size_t bar = 0; bar < kNumBars; ++bar)
        bars[bar] = peakOf(partOf(sound.mono, bar, kNumBars)) / peak;
    return bars;
}

std::vector<juce::uint32> barColours(const Sound& sound)
{
    // From here on there are at least as many slices as points, and a duration above 0 to divide
    // by.
    if (sound.mono.size() < kColourPoints)
        return {};

    const auto points = colourPoints(sound, measureSlices(sound.mono), kColourPoints);
    std::vector<juce::uint32> colours(kNumBars);
    // 96 points are spread over 56 bars, so some are skipped: bars 0, 1 and 2 take points 0, 1 and
    // 3.
    for (size_t bar = 0; bar < kNumBars; ++bar)
        colours[bar] = points[kColourPoints * bar / kNumBars];
    return colours;
}
} // namespace zor
