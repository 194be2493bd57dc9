#pragma once

#include "dsp/Module.h"
#include "dsp/blocks/DryWet.h"
#include "dsp/blocks/GainComputer.h"
#include "dsp/blocks/Measure.h"

/** A feed-forward compressor with one gain curve for the sampler's and the synth's channel. With the sidechain on,
    only the sampler is listened to, so that it ducks the synth. The audio is not delayed: the look-ahead serves to
    round off the attack. */
class ZOR_Compressor final : public ZOR_Module_DSP
{
public:
    enum class Input
    {
        sampler,
        synth,
        unused,
        count = 4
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
        sidechainOn,
        threshold,
        knee,
        attack,
        release,
        ratio,
        outGain,
        on,
        dryWet,
        samplerBypass,
        synthBypass,
        samplerDryWet,
        synthDryWet,
        count
    };

    ZOR_Compressor() : ZOR_Module_DSP(Input::count, Output::count, Parameter::count)
    {
        smoothFrom(
            0.0, samplerMix.getAmount(), [this] { return mixAmount(Parameter::samplerDryWet); },
            Parameter::samplerDryWet);
        smoothFrom(
            0.0, synthMix.getAmount(), [this] { return mixAmount(Parameter::synthDryWet); }, Parameter::synthDryWet);
    }

    /** Lets the meters fall while the voice rests. */
    void processIdle();

    float getDisplayValue(DisplayValue id) const override;

private:
    void prepare() override { core.prepare(getSampleRate()); }
    void resetState() override;
    void process(int numFrames) override;
    void quieten() override { core.reset(); }

    zor::GainComputer::Settings readSettings() const;
    float mixAmount(Parameter amount) const { return isOn(Parameter::on) ? normalised(amount) : 0.0f; }

    zor::GainComputer core;
    zor::DryWetMixer samplerMix, synthMix;
    zor::Meter levelMeter, gainMeter;
};
