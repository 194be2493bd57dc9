/*
 * Keeps the audio to be measured and its mono mix in one object, both made at construction; the
 * spans it hands out point into it and last no longer than it does.
 */
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <span>
#include <vector>

namespace zor
{
/** Audio of one or two channels that is to be measured, with its mono mix. */
struct Sound
{
    Sound(juce::AudioBuffer<float> frames, double rate) : audio(std::move(frames)), sampleRate(rate)
    {
        mono.resize(left().size());
        std::ranges::transform(left(), right(), mono.begin(), [](float a, float b) { return 0.5f * (a + b); });
    }

    std::span<const float> left() const { return channel(0); }
    // The last channel, so audio of one channel gives the same span on both sides and its mix
    // equals it.
    std::span<const float> right() const { return channel(audio.getNumChannels() - 1); }
    double seconds() const { return audio.getNumSamples() / sampleRate; }

    juce::AudioBuffer<float> audio;
    double sampleRate;
    std::vector<float> mono;

private:
    std::span<const float> channel(int index) const
    {
        return {audio.getReadPointer(index), static_cast<size_t>(audio.getNumSamples())};
    }
};

inline float peakOf(std::span<const float> audio)
{
    // The larger magnitude of the two extremes: -0.8 to 0.5 gives 0.8.
    const auto range = juce::FloatVectorOperations::findMinAndMax(audio.data(), audio.size());
    return std::max(std::abs(range.getStart()), std::abs(range.getEnd()));
}
} // namespace zor
