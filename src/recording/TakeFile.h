#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>
#include <optional>

namespace zor
{
/** One recording on its way to the disk, as a 24-bit stereo WAV. It is written under a hidden draft name and gets
    its own name only once `finish` has vouched for it; otherwise it is deleted with this object. A draft that an
    instance left when it died is made a take by `recoverAbandonedTakes`. */
class TakeFile
{
public:
    static constexpr int kChannels = 2;

    /** A failure shows in `isHealthy`. */
    TakeFile(const juce::File& wanted, double sampleRate);
    ~TakeFile();

    bool isHealthy() const { return writer != nullptr; }
    void write(const juce::AudioBuffer<float>& audio, int startFrame, int numFrames);

    /** Closes the file and, when every frame has reached it, names it: `wanted`, or a free name beside it. */
    [[nodiscard]] std::optional<juce::File> finish();

private:
    const juce::File wanted;
    const juce::File draft;
    std::unique_ptr<juce::AudioFormatWriter> writer;
    juce::int64 expectedBytes = 0;
    bool complete = false;
};

/** Gives each take that an instance was writing when it died the name that it was to have, marked as recovered,
    with its header set to the frames that reached the disk. A draft without a whole frame is removed. The drafts
    that a running instance is writing stay. Gives the takes it made. Any thread but the audio thread. */
juce::Array<juce::File> recoverAbandonedTakes(const juce::File& folder);
} // namespace zor
