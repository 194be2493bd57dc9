/*
 * Runs each frame through the input coupling, booster, gain stage, clipper, tone filter and output
 * coupling, then mixes the result with the untouched frame. The booster and the clipper need no
 * iteration: they work out the voltages as if no new current flowed, look up the current that
 * belongs to them, and correct the voltages by it. That holds only while the resistances used here
 * are those the tables were computed with, so both sides take them from GrungeTables. The tables
 * must be set before the first frame.
 */
#include "dsp/models/GrungeModel.h"

using zor::GrungeTables;
using zor::Stereo;

namespace
{
constexpr double kSupplyVolts = 9.0;
constexpr double kOutputGain = 3.0;

/** One row of the booster's state-space matrices at kCircuitRate. The trapezoidal rule takes the input, the supply
    and the two currents as the sum of this step's and the last step's. */
struct Row
{
    std::array<double, 3> capacitors;
    double input, supply;
    std::array<double, 2> currents;

    Stereo withoutCurrents(const std::array<Stereo, 3>& volts, Stereo inputSum) const
    {
        // The supply is constant, so the sum of its last and its present value is 2 x 9 = 18 V.
        return (supply * 2.0 * kSupplyVolts + input * inputSum + capacitors[2] * volts[2]) +
               (capacitors[0] * volts[0] + capacitors[1] * volts[1]);
    }

    Stereo shiftBy(Stereo base, Stereo collector) const { return currents[0] * base + currents[1] * collector; }
};

// The first row has the base-emitter resistances negated because the table is entered with the
// input less that capacitor's voltage. The second keeps the sign of the base-collector ones, as
// its voltage is looked up directly.
constexpr std::array<Row, 3> kBooster{{
    {{0.9931680893008865, -0.005603352309442401, -0.0005206592360383534},
     0.003415955349556916,
     -0.0026034404231099293,
     {-GrungeTables::kBaseEmitterOhms[0], -GrungeTables::kBaseEmitterOhms[1]}},
    {{-1.0534302341751673, -0.07452532354375412, -0.09581462072114752},
     0.526715117087584,
     -0.47909964799312704,
     GrungeTables::kBaseCollectorOhms},
    {{-5.2065923603969005e-05, -5.096522378785497e-05, 0.9998945279671986},
     2.603296180199411e-05,
     2.6688630307220655e-05,
     {-0.0014424291778576514, -0.2668863030722065}},
}};

/** The step of an axis that holds each channel's voltage, and how far into it. Outside the axis, its edge. */
struct Cell
{
    using Indices = int __attribute__((vector_size(2 * sizeof(int))));

    Cell(Stereo volts, const GrungeTables::Axis& axis)
    {
        constexpr double kJustInside = 1e-9;
        // Stops just short of the last edge, because the lookups also read the entry after
        // `index`. On an axis of 100 steps the largest position is 99.999999999, which gives index
        // 99 and a fraction of almost 1; a position of 100 would read past the end.
        const Stereo position =
            zor::clampFinite((volts - axis.lowest) * (axis.steps / axis.span), 0.0, axis.steps - kJustInside);
        index = __builtin_convertvector(position, Indices);
        fraction = position - __builtin_convertvector(index, Stereo);
    }

    Indices index;
    Stereo fraction;
};

Stereo interpolate(Stereo from, Stereo to, auto fraction)
{
    return from + (to - from) * fraction;
}

/** The base and the collector current of one channel. */
Stereo transistorCurrents(const GrungeTables& tables, const Cell& row, const Cell& column, int channel)
{
    // Rows follow the base-emitter voltage and columns the base-collector voltage, in the order in
    // which fillTransistor appends them.
    const auto* const lower = &tables.transistor[row.index[channel] * GrungeTables::kRowLength + column.index[channel]];
    const auto* const upper = lower + GrungeTables::kRowLength;
    return interpolate(interpolate(lower[0].widened(), lower[1].widened(), column.fraction[channel]),
                       interpolate(upper[0].widened(), upper[1].widened(), column.fraction[channel]),
                       row.fraction[channel]);
}

/** The gain stage at kCircuitRate. */
zor::IirCoefficients<2> gainCoefficients(double drive)
{
    // At a drive of 0 numerator and denominator are equal, so the stage passes its input
    // unchanged. At any drive the drive terms of each set add up to zero, which keeps the gain at
    // DC at 1; a change to one number would upset that.
    const double square = -9.168826388232544 * drive * drive;
    const double first = 1.0 + square;
    const double middle = 4.974406677643524e-05 + drive * (-19.19952245695895 + 18.33765277646509 * drive);
    const double last = -0.9999502559332236 + square;
    return {{first + 9.6 * drive, middle, last + 9.599522456958947 * drive},
            {first + 8.644913917892444 * drive, middle, last + 10.5546085390665 * drive}};
}

/** The tone control at kCircuitRate. */
zor::IirCoefficients<2> toneCoefficients(double tone)
{
    // Tone moves only the numerator. `k` weighs something close to a second difference (0.675,
    // -1.350, 0.674), so turning it up adds treble; a tone of 0.5 gives k = 0.435.
    const double k = std::pow(tone, 1.2);
    return {{0.6754501747565896 * k + 0.003712059165748678, -1.35000701589231 * k + 0.0001265949991806628,
             0.6743669486369489 * k - 0.003585464166568015},
            {1.0, -1.956229466591808, 0.9565591410688413}};
}
} // namespace

inline Stereo ZOR_GrungeStage::Booster::process(Stereo input, const GrungeTables& tables)
{
    // First the step as it would be if the transistor now drew no current.
    std::array<Stereo, 3> unloaded;
    // Still with the currents of the last step; those of this step are added below, which
    // completes the sum. All three rows must be done before a capacitor changes, since each row
    // reads all of them.
    for (size_t k = 0; k < unloaded.size(); ++k)
        unloaded[k] = kBooster[k].withoutCurrents(capacitors, input + lastInput) + kBooster[k].shiftBy(base, collector);

    const Cell row(input - unloaded[0], GrungeTables::kBaseEmitter);
    const Cell column(unloaded[1], GrungeTables::kBaseCollector);
    const Stereo first = transistorCurrents(tables, row, column, 0);
    const Stereo second = transistorCurrents(tables, row, column, 1);
    // Turns the pairs round, from base and collector for each channel to both channels for each
    // current.
    base = Stereo{first[0], second[0]};
    collector = Stereo{first[1], second[1]};

    for (size_t k = 0; k < unloaded.size(); ++k)
        capacitors[k] = unloaded[k] + kBooster[k].shiftBy(base, collector);
    lastInput = input;
    // At rest the three voltages, -0.655, -4.066 and 4.721, cancel, so silence comes out as 0 V to
    // within a few nanovolts.
    return input - capacitors[0] - capacitors[1] - capacitors[2];
}

inline Stereo ZOR_GrungeStage::Clipper::process(Stereo input, const GrungeTables& tables)
{
    auto& [acrossDiodes, coupling] = capacitors;
    const Stereo inputSum = input + lastInput;
    const Stereo unloaded = 0.1056046879493816 * inputSum - 0.2112093758987634 * coupling -
                            GrungeTables::kDiodeSourceOhms * current + 0.7887906241012363 * acrossDiodes;

    const Cell cell(unloaded, GrungeTables::kDiodes);
    const float* const first = &tables.diodes[cell.index[0]];
    const float* const second = &tables.diodes[cell.index[1]];
    const Stereo newCurrent = interpolate(Stereo{first[0], second[0]}, Stereo{first[1], second[1]}, cell.fraction);

    // Must come before `acrossDiodes` is overwritten, as it needs the voltage of the last step.
    coupling = 0.9955061834915157 * coupling - 0.004493816508484472 * acrossDiodes + 0.002246908254242143 * inputSum +
               0.5851323578756064 * (current + newCurrent);
    acrossDiodes = unloaded - GrungeTables::kDiodeSourceOhms * newCurrent;
    current = newCurrent;
    lastInput = input;
    return acrossDiodes;
}

ZOR_GrungeStage::ZOR_GrungeStage()
    : inputCoupling(zor::couplingHighPass(0.014399407407407408, 0.047)),
      outputCoupling(zor::couplingHighPass(0.038454545454545457, 0.1))
{
}

void ZOR_GrungeStage::setControls(const std::array<double, 4>& controls)
{
    const auto [tone, drive, level, mix] = controls;
    gainStage.setCoefficients(gainCoefficients(drive));
    clipperDrive = 0.4 + 0.6 * drive;
    toneFilter.setCoefficients(toneCoefficients(tone));

    // A level of 0.5 gives 3 x 0.125 = 0.375. With a mix of 0.5 a quarter of that, 0.094, is wet
    // and 0.281 dry; the two always add up to `gain`.
    const double gain = kOutputGain * level * level * level;
    wetGain = gain * mix * mix;
    dryGain = gain - wetGain;
}

void ZOR_GrungeStage::reset()
{
    inputCoupling.clear();
    // Brings back the resting voltages and currents of its initialisers, not zeros, from which the
    // circuit would first have to charge.
    booster = {};
    gainStage.clear();
    clipper = {};
    toneFilter.clear();
    outputCoupling.clear();
}

void ZOR_GrungeStage::process(std::span<Stereo> frames)
{
    for (Stereo& frame : frames)
    {
        const Stereo boosted = booster.process(inputCoupling.process(frame), *tables);
        const Stereo clipped = clipper.process(clipperDrive * gainStage.process(boosted), *tables);
        frame = wetGain * outputCoupling.process(toneFilter.process(clipped)) + dryGain * frame;
    }
}
