#pragma once

#include "dsp/models/CircuitModel.h"
#include "dsp/models/TubeTables.h"

/** The "Tube" circuit: a triode stage from tables and a tone stack; then, at the device's rate, a low shelf that
    gives back the bass that the tone stack takes. */
class ZOR_TubeStage
{
public:
    /** Drive, level, mix, bass, mid and treble. */
    static constexpr std::array kControlSpeeds{441.0, 441.0, 441.0, 220.5, 220.5, 220.5};

    void prepare(int sampleRate, int largestBlock);

    /** Before the first `process`. New tables start from their operating point. */
    void setTables(const zor::TubeTables& source);

    void setControls(const std::array<double, 6>& controls);
    void reset();
    void process(std::span<zor::Stereo> frames);
    void finish(std::span<const zor::Stereo> dry, std::span<zor::Stereo> wet);

private:
    const zor::TubeTables* tables = nullptr;
    zor::Stereo cathodeVolts{};
    zor::IirFilter<3, zor::Stereo> toneStack;
    zor::IirFilter<1, zor::Stereo> shelf;
    zor::History<zor::Stereo> dryHistory;
    double gridVoltsPerUnit = 0.0, wetGain = 0.0, dryGain = 0.0;
};

using ZOR_TubeModel = zor::CircuitModel<ZOR_TubeStage>;
