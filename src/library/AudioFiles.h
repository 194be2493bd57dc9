#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

namespace zor
{
inline constexpr auto kReadableAudioExtensions = "wav;wave;aif;aiff;flac;ogg;mp3";

/** The same for a file chooser, in both letter cases, since some choosers tell them apart. */
juce::String audioFilePatterns();

/** Opens a WAV, AIFF, FLAC, Ogg Vorbis or MP3 file by what it holds, whatever it is called. Null unless it has at
    least one frame, and a rate and a channel count that make sense. Any thread but the audio thread. */
std::unique_ptr<juce::AudioFormatReader> openAudioFile(const juce::File& file);

/** The first `numFrames` frames of the first two channels. What lies past the end of the file, or is not a finite
    number, reads as silence. */
juce::AudioBuffer<float> readAudioFrames(juce::AudioFormatReader& reader, int numFrames);

inline double lengthInSeconds(const juce::AudioFormatReader& reader)
{
    return static_cast<double>(reader.lengthInSamples) / reader.sampleRate;
}
} // namespace zor
