/*
 * Sends each stereo frame through filters and a diode clipper, then blends the result with the
 * untouched frame. `setControls` turns the knobs into the clipper's resistance, the tone
 * coefficients and three gains, which `process` only reads. The filters carry their past from
 * frame to frame; new controls leave it in place, while `reset` clears it and keeps the settings.
 */
#include "dsp/models/OverdriveModel.h"

using zor::Stereo;

namespace
{
constexpr double kInputGain = 1.5;
constexpr double kClippedGain = 1.25818;

// The op-amp holds its input across this resistor and capacitor, whose current then flows through the feedback.
constexpr double kGroundLegOhms = 4700.0;
constexpr double kGroundLegFarads = 47e-9;

constexpr double kFeedbackOhms = 51e3;
constexpr double kDrivePotOhms = 500e3;
constexpr double kFullDrive = 1.6;

/** The tone circuit at kCircuitRate, with its potentiometer at `d`. */
zor::IirCoefficients<3> toneCoefficients(double d, double level)
{
    const double swing = d * (0.94812537955992 - 0.9980267153262316 * d);
    const double outer = level * (swing + 0.06147031779501272);
    const double inner = level * (swing + 0.060288941474787534);
    // The numerator factors into (outer - inner z^-1)(1 - z^-2), so DC and half the sample rate
    // are blocked at every `d`. `level` scales the numerator alone and cannot move the poles.
    return {{outer, -inner, -outer, inner},
            {1.0 + d * (86.31786345731369 - 86.26746180867576 * d),
             -2.8721256525896424 + d * (-256.6306634394072 + 256.58026438979715 * d),
             2.746882982397195 + d * (254.30785606215693 - 254.35825771079485 * d),
             -0.8747571944415159 + d * (-83.99505608006342 + 84.04545512967344 * d)}};
}

constexpr double cube(double x)
{
    return x * x * x;
}
} // namespace

ZOR_OverdriveStage::ZOR_OverdriveStage()
    : inputCoupling(zor::couplingHighPass(0.00682, 0.01)),
      outputCoupling(zor::couplingHighPass(0.032811188811188816, 1.0)),
      groundLeg(zor::couplingHighPass(kGroundLegOhms * kGroundLegFarads))
{
}

void ZOR_OverdriveStage::setControls(const std::array<double, 4>& controls)
{
    const auto [tone, drive, level, mix] = controls;
    // Drive 0.5 gives 1.6 * 0.125 = 0.2, hence 151k of feedback; full drive gives 851k.
    const double gain = kFullDrive * cube(drive);
    clipper.setResistance(kFeedbackOhms + kDrivePotOhms * gain);
    currentGain = (1.0 + gain) / kGroundLegOhms;
    toneFilter.setCoefficients(toneCoefficients(cube(1.0 - tone), level));
    // The tone filter's numerator already holds one factor of `level`, so the wet path follows its
    // square, as the dry path does.
    wetGain = mix * mix * 1.1 * level;
    dryGain = (1.0 - mix * mix) * 2.0 * level * level;
}

void ZOR_OverdriveStage::reset()
{
    inputCoupling.clear();
    outputCoupling.clear();
    groundLeg.clear();
    clipper.clear();
    toneFilter.clear();
}

void ZOR_OverdriveStage::process(std::span<Stereo> frames)
{
    for (Stereo& frame : frames)
    {
        const Stereo input = inputCoupling.process(kInputGain * frame);
        const Stereo clipped = clipper.process(currentGain * groundLeg.process(input));
        const Stereo shaped = outputCoupling.process(toneFilter.process(input + kClippedGain * clipped));
        frame = wetGain * shaped + dryGain * frame;
    }
}
