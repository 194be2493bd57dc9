#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <span>

/** Making and measuring test signals. */
namespace test
{
using Signal = std::span<const float>;

/** Where Debian's sonic-pi-samples puts its recordings of real bass notes and kicks. */
juce::File realRecording(const juce::String& fileName);

juce::AudioBuffer<float> makeSine(double hertz, double seconds, double sampleRate = 48000.0, int channels = 1,
                                  float amplitude = 0.5f);

/** Returns `file`. 32 bits give a float file. */
juce::File writeWav(const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate = 48000.0,
                    int bits = 16);

/** An empty buffer when the file cannot be read. */
juce::AudioBuffer<float> readAudio(const juce::File& file);

/** Tenth-of-a-second tones, a hundred to a folder, such as a user drops by the thousand. Returns `root`. */
juce::File writeShortFiles(const juce::File& root, int count);

Signal channelOf(const juce::AudioBuffer<float>& audio, int channel = 0);

bool isFinite(Signal signal);
float peak(Signal signal);
float rms(Signal signal);

/** The largest difference between neighbouring samples: a click stands out here. */
float largestStep(Signal signal);

/** The largest second difference: a sample that jumps out of its neighbours stands out here, even on a steep wave. */
float largestBend(Signal signal);

/** Between two signals of one length, sample by sample; infinite for signals of different lengths. */
float largestDifference(Signal a, Signal b);

/** The frequency of a tone, from its rising zero crossings; 0 when it has fewer than two. */
double frequencyOf(Signal signal, double sampleRate = 48000.0);
} // namespace test
