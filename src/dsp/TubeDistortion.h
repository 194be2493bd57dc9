#pragma once

#include "dsp/Module.h"
#include "dsp/blocks/Biquad.h"
#include "dsp/blocks/Measure.h"
#include "dsp/models/GrungeModel.h"
#include "dsp/models/OverdriveModel.h"
#include "dsp/models/TubeModel.h"

namespace zor
{
class CircuitTables;
}

/** Distorts the sampler's and the synth's channel with a waveshaper or one of three circuits, then gives each a band
    limit, a volume and its own dry/wet amount. Only the chosen type runs; the others keep their state until a reset
    takes every circuit back to rest. */
class ZOR_TubeDistortion final : public ZOR_Module_DSP
{
public:
    enum class Input
    {
        sampler,
        synth,
        unused,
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
        drive,
        crunch,
        outputVolume,
        type,
        lowCut,
        highCut,
        dryWet,
        samplerBypass,
        synthBypass,
        samplerDryWet,
        synthDryWet,
        on,
        count
    };

    enum class Type
    {
        dark,
        overdrive,
        grunge,
        tube,
        none
    };

    ZOR_TubeDistortion();

    /** Has the circuits' tables made in the background. Until they are there, "Grunge" and "Tube" have no wet signal.
        Only while no sub-block renders. */
    void requestTables();

    /** Follows `requestTables`. Not for the audio thread. */
    void waitForTables() const;

    /** Lets the meter fall while the voice rests. */
    void processIdle();

    float getDisplayValue(DisplayValue id) const override;

private:
    struct Channel
    {
        Input source;
        Output destination;
        Parameter amount;
        float displayDrive;
        zor::Smoother dryGain{0.008}, wetGain{0.008};
    };

    void prepare() override;
    void resetState() override;
    void process(int numFrames) override;
    void quieten() override { bandLimit.clear(); }

    Type chosenType() const;
    float heardAmount(const Channel& channel, Type type) const;
    void followKnobs();

    // What the circuits' controls aim at.
    ZOR_OverdriveModel::Controls overdriveControls() const;
    ZOR_GrungeModel::Controls grungeControls() const;
    ZOR_TubeModel::Controls tubeControls() const;

    template <typename Model>
    void smoothControls(Model& model, auto targets);

    // Each leaves the wet signal in the outputs.
    void renderDark(int numFrames);
    void renderCircuit(Type type, int numFrames);
    void limitBand(zor::BandLimit& filters, float* first, float* second, int numFrames);

    void mix(Type type, int numFrames);
    void measureDisplayLevel(int numFrames);

    std::array<Channel, zor::kNumChannels> channels{{{Input::sampler, Output::sampler, Parameter::samplerDryWet, 3.0f},
                                                     {Input::synth, Output::synth, Parameter::synthDryWet, 0.8f}}};
    zor::Smoother drive{0.05}, slope{0.05}, lowCut{0.05}, highCut{0.05}, volume;
    zor::BandLimit bandLimit, displayBandLimit;

    std::shared_ptr<const zor::CircuitTables> tables;
    ZOR_OverdriveModel overdrive;
    ZOR_GrungeModel grunge;
    ZOR_TubeModel tube;

    zor::Meter displayLevel;
};
