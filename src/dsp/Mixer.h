#pragma once

#include "dsp/Module.h"
#include "dsp/blocks/Biquad.h"
#include "dsp/blocks/Measure.h"
#include "dsp/models/Smoother.h"

/** Gives each of the three sources its level, its envelope and its switch, and keeps the v-mox below 280 Hz. The
    three stay apart: the effects treat each in its own way, and the limiter sums them. */
class ZOR_Mixer final : public ZOR_Module_DSP
{
public:
    enum class Input
    {
        sampler,
        synth,
        vmox,
        ampEnvelope,
        samplerRight = 7,
        delayedAmpEnvelope,
        samplerEnvelope,
        count
    };
    enum class Output
    {
        sampler,
        synth,
        vmox,
        samplerBeforeEnvelope,
        synthBeforeSwitch,
        vmoxBeforeSwitch,
        unused,
        count = 8
    };
    enum class Parameter
    {
        samplerLevel,
        synthLevel,
        vmoxLevel,
        outputLevel,
        samplerOn,
        synthOn,
        vmoxOn,
        bypassSamplerEnvelope,
        count
    };

    ZOR_Mixer();

    /** With the bypass on, the sampler follows its own envelope and not the amplitude envelope. Any thread. */
    void setSamplerEnvelopeBypass(bool bypass) { samplerEnvelopeBypass = bypass; }

    /** The synth's channel was switched off or turned right down in the last sub-block. */
    bool isSynthSilent() const { return synthSilent; }

    /** Lets the meters fall while the voice rests. */
    void processIdle();

    float getDisplayValue(DisplayValue id) const override;

private:
    struct Channel
    {
        Parameter level;
        Parameter on;
        zor::Smoother smoothedGain{0.008};
        zor::Smoother smoothedSwitch{0.008};
        zor::Meter meter{};
    };

    void prepare() override;
    void resetState() override;
    void process(int numFrames) override;
    void quieten() override { vmoxLowPass.clear(); }

    float targetGain(const Channel& channel) const;
    void applyLevel(Channel& channel, const float* source, float* levelled, int numFrames);
    void applySwitch(Channel& channel, const float* signal, float* switched, int numFrames);

    Channel sampler{Parameter::samplerLevel, Parameter::samplerOn};
    Channel synth{Parameter::synthLevel, Parameter::synthOn};
    Channel vmox{Parameter::vmoxLevel, Parameter::vmoxOn};
    zor::Biquad<double> vmoxLowPass;

    std::atomic<bool> samplerEnvelopeBypass{false};
    bool synthSilent = false;
};
