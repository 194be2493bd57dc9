#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

namespace zor
{
/** One recording on its way to the disk, as a 24-bit stereo WAV. Unless `finish` has vouched for the file, it is
    deleted with this object. */
class TakeFile
{
public:
    static constexpr int kChannels = 2;

    /** Takes a free name when `wanted` exists. A failure shows in `isHealthy`. */
    TakeFile(const juce::File& wanted, double sampleRate);
    ~TakeFile();

    bool isHealthy() const { return writer != nullptr; }
    void write(const juce::AudioBuffer<float>& audio, int startFrame, int numFrames);

    /** Closes the file, and tells whether every frame has reached it. */
    [[nodiscard]] bool finish();

    const juce::File file;

private:
    std::unique_ptr<juce::AudioFormatWriter> writer;
    juce::int64 expectedBytes = 0;
    bool complete = false;
};
} // namespace zor
