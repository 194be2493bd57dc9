#pragma once

#include "analysis/Sound.h"

/** Small pictures of a sound, coloured by its frequency as it goes: blue up to 50 Hz, through orange at 110 Hz, to
    yellow from 220 Hz. A fading tail keeps the colour of the body. Colours are ARGB. */
namespace zor
{
inline constexpr size_t kNumBars = 56;

struct WaveformSegment
{
    float min, max; ///< as shares of the sound's peak
    juce::uint32 colour;
};

/** At most 1024 segments of equal length. */
std::vector<WaveformSegment> summariseWaveform(const Sound& sound);

/** kNumBars peaks, as shares of the highest. */
std::vector<float> peakBars(const Sound& sound);

/** One for each bar; none for a sound of very few frames. */
std::vector<juce::uint32> barColours(const Sound& sound);
} // namespace zor
