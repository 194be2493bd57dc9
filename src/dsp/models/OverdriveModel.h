#pragma once

#include "dsp/models/CircuitModel.h"
#include "dsp/models/DiodeClipper.h"

/** The "Over" circuit: an op-amp stage with a diode pair in its feedback, then a tone control. */
class ZOR_OverdriveStage
{
public:
    /** Tone, drive, level and mix, each from 0 to 1. */
    static constexpr std::array kControlSpeeds{441.0, 441.0, 441.0, 441.0};

    ZOR_OverdriveStage();

    void setControls(const std::array<double, 4>& controls);
    void reset();
    void process(std::span<zor::Stereo> frames);

private:
    zor::IirFilter<2, zor::Stereo> inputCoupling, outputCoupling;
    zor::IirFilter<1, zor::Stereo> groundLeg;
    zor::DiodeClipper clipper;
    zor::IirFilter<3, zor::Stereo> toneFilter;
    double currentGain = 0.0, wetGain = 0.0, dryGain = 0.0;
};

using ZOR_OverdriveModel = zor::CircuitModel<ZOR_OverdriveStage>;
