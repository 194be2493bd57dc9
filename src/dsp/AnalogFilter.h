#pragma once

#include "dsp/Module.h"
#include "dsp/blocks/Measure.h"
#include "dsp/models/Smoother.h"
#include "dsp/models/Stereo.h"

/** A four-stage transistor ladder with saturating feedback, stepped twice in each frame. The sampler's and the
    synth's channel share the cutoff and have a dry/wet amount each. */
class ZOR_AnalogFilter final : public ZOR_Module_DSP
{
public:
    enum class Input
    {
        sampler,
        synth,
        unused,
        modulation,
        pitch,
        ampEnvelope,
        delayedAmpEnvelope,
        samplerEnvelope,
        count
    };
    enum class Output
    {
        sampler,
        synth,
        unused,
        count
    };
    enum class Parameter
    {
        cutoff,
        resonance,
        type,
        keyFollow,
        samplerBypass,
        synthBypass,
        samplerDryWet,
        synthDryWet,
        bypassSamplerEnvelope,
        count
    };

    ZOR_AnalogFilter();

    /** Keeps the feedback's offset for high resonance only, and blocks what DC is left. Any thread. */
    void setDcFix(bool on) { dcFix = on; }

    float getDisplayValue(DisplayValue) const override { return inputLevel.get(); }

private:
    /** How much of the way to its target the stage gain moves in one step, as a single-precision value. */
    static constexpr double kGainShare = 0.01f;

    struct Ladder
    {
        std::array<zor::Stereo, 4> stages{};
        zor::Stereo feedback{};
        zor::Stereo dc{};
    };

    void resetState() override;
    void process(int numFrames) override;
    void quieten() override { ladder = {}; }

    float modulatedCutoff() const;
    double stageGainFor(double cutoffHz);
    void runLadder(float cutoffHz, zor::Stereo gains, int numFrames);
    void blend(Input source, Output destination, Parameter amount, double smoothedAmount, int numFrames);

    Ladder ladder;
    zor::Smoother smoothedGain{kGainShare};
    zor::Smoother samplerWet{0.001}, synthWet{0.001};
    float lastCutoffPerRate = 0.0f;
    double lastGain = 0.0;

    std::atomic<bool> dcFix{false};
    zor::Meter inputLevel;
};
