#pragma once

#include "dsp/ADSR.h"
#include "dsp/sampler/CycleReader.h"
#include "dsp/sampler/Markers.h"
#include "dsp/sampler/Stretch.h"
#include "platform/HandOver.h"

class ZOR_Sample;

/** Plays the first channel of a sample, one note at a time: between its markers, with fades and a loop, or stretched
    cycle by cycle. It ignores a note's release, which an envelope further down the path shapes. */
class ZOR_Sampler final : public ZOR_Module_DSP
{
public:
    enum class Input
    {
        pitch,
        gate,
        unused,
        count
    };
    enum class Output
    {
        left,
        right,
        count
    };
    enum class Parameter
    {
        loopOn,
        pitch,
        volume,
        start,
        end,
        loopStart,
        loopEnd,
        attack,
        decay,
        keyFollow,
        useDetectedPitch,
        sustainMode,
        crossFadeAmount,
        snapOn,
        loopForwardReverse,
        bypass,
        crossFadeRetrigger,
        stretchOn,
        stretchLength,
        stretchSplit,
        count
    };

    ZOR_Sampler() : ZOR_Module_DSP(Input::count, Output::count, Parameter::count) {}

    // Any thread but the audio thread. A new sample, or none, ends the note and is heard from the next sub-block.
    void setSample(std::shared_ptr<ZOR_Sample> newSample) { assignedSample.publish(std::move(newSample)); }
    std::shared_ptr<ZOR_Sample> getSample() const { return assignedSample.current(); }

    // Any thread.
    void setEnvelope(const ZOR_ADSR& source) { envelope = &source; }
    void setLegacySampleRate(bool ignoreFileRate) { legacySampleRate = ignoreFileRate; }
    float getDisplayValue(DisplayValue) const override { return meter.get(); }

    /** As a fraction of the sample's length. */
    float getPlayPosition() const { return shownPosition.get(); }

    /** The voice has fallen silent: the note stops at once, or after fading out over `numFrames`. Audio thread. */
    void stopPlaying();
    void fadeOut(int numFrames);

private:
    /** Counts frames down from a length, for a fade. */
    struct Countdown
    {
        int remaining = 0;
        int length = 1;

        bool isRunning() const { return remaining > 0; }
        bool hasBegun() const { return remaining < length; }

        /** The share that is left, from 1 down to just above 0, and 0 once it has run out. */
        float share() const { return static_cast<float>(remaining) / static_cast<float>(length); }

        float next()
        {
            const float left = share();
            --remaining;
            return left;
        }
    };

    /** A stretched note that was retriggered, or whose stretch was switched off, dying away. */
    struct FadingReader
    {
        zor::CycleReader reader;
        Countdown fade;
        float gain;
    };

    /** A note whose stretch was switched on, dying away as it played: at its own speed, between the markers and in
        the loop that it had. */
    struct FadingPlayback
    {
        double position;
        double increment;
        zor::Markers markers;
        Countdown fade;
        float gain;
    };

    void resetState() override;
    void process(int numFrames) override;

    // Once in each sub-block.
    void takeAssignedSample();
    void updateStretch();
    void switchStretch();
    void updateRegion();

    void renderUntilNextNote(float* out, int from, int to);
    void startNote();
    void crossfadeFromOldNote();
    void endNote();
    void updateSpeeds(float pitchInput);
    Countdown countdownOf(double seconds) const;

    // Each of these gives one frame.
    float renderPlain();
    float renderStretched();
    float renderFadingReader();
    float renderFadingPlayback();

    zor::HandOver<ZOR_Sample> assignedSample;
    std::atomic<const ZOR_ADSR*> envelope{nullptr};
    std::atomic<bool> legacySampleRate{false};
    zor::Meter meter, shownPosition;

    const ZOR_Sample* sample = nullptr;
    zor::CrossfadedAudio audio;
    zor::Markers markers;

    bool playing = false;
    double position = 0.0;
    double increment = 1.0;
    double retriggerFadeEnd = 0.0;
    float fadeLevel = 0.0f; ///< follows `fadeTarget` smoothly, between notes too
    float fadeTarget = 0.0f;
    bool wasFadingIn = false;

    const zor::CycleAnalysis* analysis = nullptr;
    bool stretching = false;
    zor::StretchLength stretchLength{1.0, false};
    std::optional<zor::CycleReader> reader;
    zor::CycleReader::Speeds readerSpeeds;
    std::optional<FadingReader> fadingReader;
    std::optional<FadingPlayback> fadingPlayback;

    double onsetPosition = 0.0; ///< of the plain playback that fades out as the reader takes over
    Countdown handOverFade, voiceEndFade;
    Countdown switchFade; ///< the note fading in as it was switched to or from stretch
};
