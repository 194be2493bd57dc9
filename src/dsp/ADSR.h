#pragma once

#include "dsp/Module.h"
#include "dsp/blocks/Delay.h"
#include "dsp/blocks/EnvelopeStage.h"
#include "dsp/blocks/Measure.h"
#include "dsp/models/Smoother.h"

/** An exponential attack-decay-sustain-release envelope. Its second output is for the sampler's path: it comes late
    by the look-ahead of the limiter that the sample passes through. */
class ZOR_ADSR final : public ZOR_Module_DSP
{
public:
    enum class Input
    {
        gate,
        count
    };
    enum class Output
    {
        envelope,
        delayed,
        count
    };
    enum class Parameter
    {
        attack,
        decay,
        sustain,
        release,
        level,
        zeroReset,
        count
    };

    ZOR_ADSR() : ZOR_Module_DSP(Input::count, Output::count, Parameter::count)
    {
        smooth(
            smoothedSustain, [this] { return normalised(Parameter::sustain); }, Parameter::sustain);
        smooth(
            smoothedLevel, [this] { return normalised(Parameter::level); }, Parameter::level);
    }

    /** The sampler's own envelope has no attack on its second output, which leaves a sample's transient whole. */
    void makeSamplerVariant() { samplerVariant = true; }

    bool isRunning() const { return stage != EnvelopeStage::finished && stage != EnvelopeStage::reset; }
    bool resetsToZero() const { return normalised(Parameter::zeroReset) != 0.0f; }

    /** The level at which the latest note start found the sampler's path: 1 unless this is the sampler variant. */
    float getNoteStartLevel() const { return noteStartLevel; }

    float getDisplayValue(DisplayValue id) const override;

private:
    /** A curve that aims a little beyond its end, and so arrives in a finite time. A time of a whole number of
        frames arrives within rounding of a frame, so working in doubles would move such an envelope by one. */
    class Segment
    {
    public:
        void setTime(float seconds, float rate);
        float step(float from, float aim) const { return retained * from + (1.0f - retained) * aim; }

    private:
        float frames = 0.0f;
        float retained = 0.0f;
    };

    void prepare() override;
    void resetState() override;
    void process(int numFrames) override;

    bool isSteady(const float* gate, int numFrames) const;
    void renderMoving(float* secondSignal, int numFrames);
    void startNote();
    void stepHeld(float sustain);
    void stepReleased();
    float secondValue(float envelope) const;

    EnvelopeStage stage = EnvelopeStage::reset;
    float level = 0.0f;
    Segment attack, decay, release;
    zor::Smoother smoothedSustain{0.002}, smoothedLevel{0.002};

    bool samplerVariant = false;
    float lastSecondValue = 0.0f;
    float noteStartLevel = 0.0f;
    zor::Delay delayLine;

    zor::Meter shownStage, shownLevel;
};
