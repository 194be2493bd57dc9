/*
 * Looks up each channel's plate voltage in tables, filters its swing with the tone stack, and
 * later mixes it with a delayed dry signal. The cathode voltage from one lookup feeds the next, so
 * frames must pass in order. `process` handles the triode and tone stack, `finish` the shelf and
 * the mix.
 */
#include "dsp/models/TubeModel.h"

#include "dsp/models/ToneStack.h"

#include <numbers>

using zor::Stereo;

namespace
{
constexpr double kVoltsPerUnit = 45.0;
constexpr double kLowestDriveDb = -24.0;
constexpr double kDriveRangeDb = 44.0;

constexpr double kUnitsPerPlateVolt = 0.19 * 2.5 / kVoltsPerUnit;
constexpr double kToneStackMakeUp = 2.0;

/** Negative, since the triode turns the signal upside down. */
constexpr double kWetGain = -0.25;

constexpr double kShelfHz = 125.0;
constexpr double kShelfGain = 3.5;

/** The conversion up and down. */
constexpr int kLatencyFrames = 2 * ZOR_SincResampler::kZeroCrossings;
} // namespace

void ZOR_TubeStage::prepare(int sampleRate, int largestBlock)
{
    // With this `k` the shelf's gain is 3.5 at DC, 1 at half the sample rate and the square root
    // of 3.5, about 1.87, at kShelfHz.
    const double k = std::sqrt(kShelfGain) / std::tan(std::numbers::pi * kShelfHz / sampleRate);
    shelf.setCoefficients({{kShelfGain + k, kShelfGain - k}, {1.0 + k, 1.0 - k}});
    dryHistory.prepare(kLatencyFrames, largestBlock);
}

void ZOR_TubeStage::setTables(const zor::TubeTables& source)
{
    // Passing the same tables again keeps the cathode's charge, so the sound runs on. Only the
    // address is stored: the tables must outlive their use here.
    if (tables != &source)
        cathodeVolts = zor::bothChannels(source.getOperatingPoint().cathodeVolts);
    tables = &source;
}

void ZOR_TubeStage::setControls(const std::array<double, 6>& controls)
{
    const auto [drive, level, mix, bass, mid, treble] = controls;
    // Drive 0 gives -24 dB, about 2.8 volts per unit; drive 1 gives +20 dB, 450 volts.
    gridVoltsPerUnit = kVoltsPerUnit * std::pow(10.0, (kLowestDriveDb + kDriveRangeDb * drive) / 20.0);
    toneStack.setCoefficients(zor::toneStack(bass, mid, treble));

    const double outputGain = 2.0 * level * level;
    // Runs from 0.75 to 1.25, so the wet gain falls as the drive rises.
    const double loudnessOfDrive = 0.75 + 0.5 * drive;
    wetGain = outputGain * mix * mix * kWetGain / loudnessOfDrive;
    dryGain = outputGain * (1.0 - mix * mix);
}

void ZOR_TubeStage::reset()
{
    if (tables != nullptr)
        cathodeVolts = zor::bothChannels(tables->getOperatingPoint().cathodeVolts);
    toneStack.clear();
    shelf.clear();
    dryHistory.clear();
}

void ZOR_TubeStage::process(std::span<Stereo> frames)
{
    // Subtracted so that silence gives no swing; otherwise a cleared tone stack would meet the
    // whole plate voltage as a step.
    const double restingPlateVolts = tables->getOperatingPoint().plateVolts;
    for (Stereo& frame : frames)
    {
        const Stereo gridVolts = gridVoltsPerUnit * frame;
        const auto first = tables->lookup(gridVolts[0], cathodeVolts[0]);
        const auto second = tables->lookup(gridVolts[1], cathodeVolts[1]);
        cathodeVolts = Stereo{first.cathodeVolts, second.cathodeVolts};

        const Stereo swing = Stereo{first.plateVolts, second.plateVolts} - restingPlateVolts;
        frame = toneStack.process(kToneStackMakeUp * kUnitsPerPlateVolt * swing);
    }
}

void ZOR_TubeStage::finish(std::span<const Stereo> dry, std::span<Stereo> wet)
{
    // The history copies all of `dry` before `wet` is written, and `delayed[0]` is the dry frame
    // from 12 frames earlier.
    const Stereo* const delayed = dryHistory.append(dry.data(), static_cast<int>(dry.size())) - kLatencyFrames;
    for (size_t i = 0; i < wet.size(); ++i)
        wet[i] = wetGain * shelf.process(wet[i]) + dryGain * delayed[i];
}
