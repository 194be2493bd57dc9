#pragma once

#include "analysis/CycleAnalysis.h"
#include "library/SampleDescriptor.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <atomic>
#include <mutex>

/** A sample in memory, shared by the sampler, the interface and the preset worker. Its audio never changes, and any
    thread may call anything; what the audio thread may call is `noexcept`. */
class ZOR_Sample
{
public:
    static constexpr double kLongestSeconds = 20.0;

    /** Frames that follow the sample in its buffer, for interpolation: the file's next ones, or silence. */
    static constexpr int kGuardFrames = 4;

    /** How many cycles the start of the steady run can be moved either way. */
    static constexpr int kLargestShift = 32;

    struct ZeroCrossing
    {
        float position; ///< of the frame before the crossing, as a fraction of the buffer's length
        bool rising;
    };

    /** Null when the file holds no audio that can be read. */
    static std::shared_ptr<ZOR_Sample> createFromFile(const juce::File& file);

    /** `framesWithGuard` has one or two channels and more than kGuardFrames frames. */
    ZOR_Sample(juce::AudioBuffer<float> framesWithGuard, double rate);

    const juce::AudioBuffer<float> audio;
    const double sampleRate;
    const int numFrames; ///< without the guard frames

    /** With the guard frames. A mono sample gives its one channel for both. */
    std::span<const float> getChannel(int channel) const noexcept;

    ZOR_SampleDescriptor getDescriptor() const;
    void setDescriptor(const ZOR_SampleDescriptor& record);

    /** The root that is played. The record's `midiNote` stays as it is. */
    void setRootNote(int note);
    void setRootFrequency(double hertz);
    int getRootNote() const noexcept { return rootNote; }
    double getRootFrequency() const noexcept { return rootFrequency; }

    /** The frequency of the record's `midiNote`. */
    double getStoredRootFrequency() const noexcept { return storedRootFrequency; }

    /** Of the first channel, in order. Found on first use. */
    const std::vector<ZeroCrossing>& getZeroCrossings() const;

    /** Makes the cycle analysis and its variants, once. */
    void buildShiftedAnalyses();

    /** The variant whose steady run starts `shift` cycles later, or the main analysis where there is no such
        variant. Null until the analyses are built; then it lives as long as the sample. */
    const zor::CycleAnalysis* getCycleAnalysis(int shift = 0) const noexcept;

private:
    mutable std::mutex descriptorLock;
    ZOR_SampleDescriptor descriptor;

    std::atomic<int> rootNote;
    std::atomic<double> rootFrequency;
    std::atomic<double> storedRootFrequency;

    mutable std::once_flag crossingsOnce;
    mutable std::vector<ZeroCrossing> zeroCrossings;

    std::once_flag analysesOnce;
    std::atomic<bool> analysesBuilt{false};
    std::array<std::shared_ptr<const zor::CycleAnalysis>, 2 * kLargestShift + 1> analysesByShift;
};

namespace zor
{
/** The record for a file that is new to the library: its name, the pitch and root note of `audio`, and a fresh uuid.
    Audio without a pitch gets that of C0, and no note. */
ZOR_SampleDescriptor analyseNewSample(const juce::File& file, std::span<const float> audio, double sampleRate);
} // namespace zor
