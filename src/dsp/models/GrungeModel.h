#pragma once

#include "dsp/models/CircuitModel.h"
#include "dsp/models/GrungeTables.h"

/** The "Grunge" circuit: a one-transistor booster, a gain stage, a diode clipper and a tone control. The booster and
    the clipper are state-space models, stepped by the trapezoidal rule, whose currents come from tables. */
class ZOR_GrungeStage
{
public:
    /** Tone, drive, level and mix, each from 0 to 1. */
    static constexpr std::array kControlSpeeds{441.0, 441.0, 441.0, 441.0};

    ZOR_GrungeStage();

    /** Before the first `process`. */
    void setTables(const zor::GrungeTables& source) { tables = &source; }

    void setControls(const std::array<double, 4>& controls);
    void reset();
    void process(std::span<zor::Stereo> frames);

private:
    /** Starts at rest on its 9 V supply. */
    struct Booster
    {
        std::array<zor::Stereo, 3> capacitors{zor::bothChannels(-0.655481753), zor::bothChannels(-4.06590807),
                                              zor::bothChannels(4.72138982)};
        zor::Stereo lastInput{};
        zor::Stereo base = zor::bothChannels(2.0960507e-6);
        zor::Stereo collector = zor::bothChannels(0.00041921015);

        zor::Stereo process(zor::Stereo input, const zor::GrungeTables& tables);
    };

    struct Clipper
    {
        std::array<zor::Stereo, 2> capacitors{};
        zor::Stereo lastInput{}, current{};

        zor::Stereo process(zor::Stereo input, const zor::GrungeTables& tables);
    };

    const zor::GrungeTables* tables = nullptr;
    zor::IirFilter<2, zor::Stereo> inputCoupling, gainStage, toneFilter, outputCoupling;
    Booster booster;
    Clipper clipper;
    double clipperDrive = 0.0, wetGain = 0.0, dryGain = 0.0;
};

using ZOR_GrungeModel = zor::CircuitModel<ZOR_GrungeStage>;
