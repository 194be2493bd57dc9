#pragma once

#include "platform/HandOver.h"

#include <juce_audio_basics/juce_audio_basics.h>

/** Plays a piece of audio once, past the voice and straight to the output. `mixPreview` is for the audio thread and
    everything else for the message thread. */
class ZOR_SamplePreviewPlayer
{
public:
    ZOR_SamplePreviewPlayer();

    /** Takes the place of what is playing, which fades out as `stop` fades it. */
    void play(const juce::AudioBuffer<float>& source, double sourceRate, double seconds);

    /** Fades out. */
    void stop();

    /** Switching off cuts the sound at once. It is for callers to ask `isEnabled` before they play. */
    void setEnabled(bool shouldBeEnabled);
    bool isEnabled() const { return enabled; }

    bool isPlaying() const;
    double getPositionSeconds() const;

    void mixPreview(juce::AudioBuffer<float>& out, double deviceRate);

private:
    /** Each clip carries its own state, so that the end of an old one is never taken for the end of a new one. */
    struct Clip
    {
        juce::AudioBuffer<float> audio;
        double sampleRate = 0.0;

        std::atomic<bool> stopRequested{false};
        std::atomic<bool> finished{false};
        std::atomic<double> readPosition{0.0};
        float gain = 1.0f;
    };

    /** Adds from the read position on, fading when `fadeStep` is above 0, until the clip or `numFrames` ends; returns
        the frames added. */
    static int mix(Clip& clip, juce::AudioBuffer<float>& out, int numFrames, double deviceRate, float fadeStep);

    void keepFadingOut(Clip& replaced, double deviceRate);
    void mixFadingOut(juce::AudioBuffer<float>& out);

    zor::HandOver<Clip> clips;
    std::atomic<bool> enabled{true};

    // The audio thread's own: the clip it played last, and the fade of those that others replaced, made when each was.
    Clip* heard = nullptr;
    juce::AudioBuffer<float> fadingOut;
    int fadingOutStart = 0;
    int fadingOutLength = 0;
};
