#pragma once

#include "metering/SignalTap.h"

#include <juce_dsp/juce_dsp.h>
#include <juce_graphics/juce_graphics.h>

#include <array>
#include <atomic>
#include <mutex>

/** The magnitude spectrum of one signal, averaged over the last four half-overlapping frames.

    The audio thread pushes, a thread of its own transforms, and the message thread draws. */
class Analyser : private juce::Thread
{
public:
    explicit Analyser(int fftOrder);
    ~Analyser() override { stop(); }

    /** Starts afresh, and starts the thread. Only while nothing is pushed. */
    void setup(int fifoSize, float rate);
    void stop();

    void pushSamples(std::span<const float> frames, float gain) noexcept;

    /** Whether the spectrum has changed since the last call. */
    bool takeNewData() { return newDataAvailable.exchange(false); }

    /** The curve on the frequency axis, with 0 dB at the top of `bounds` and -80 dB at the bottom. */
    void createPath(juce::Path& path, juce::Rectangle<float> bounds) const;

private:
    static constexpr size_t kAveragedFrames = 4;

    void run() override;
    void analyseFrame();
    void wake() noexcept;

    const juce::dsp::FFT fft;
    const size_t frameSize;
    const juce::dsp::WindowingFunction<float> window;
    std::vector<float> fftBuffer;

    zor::SignalTap tap;
    std::atomic<int> dataReady{0}; // Waited on directly: signalling the framework's event would take a lock.

    mutable std::mutex sumLock;
    float sampleRate = 0.0f;
    std::array<std::vector<float>, kAveragedFrames> averager;
    size_t averagerIndex = 0;
    std::atomic<bool> newDataAvailable{false};
};
