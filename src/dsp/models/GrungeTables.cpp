/*
 * Solves the booster's transistor and the clipper's diode pair ahead of time, for a grid of the
 * voltages that would stand there if no new current flowed. Each entry holds the current that
 * really flows once its own voltage drop across the circuit is counted, so the audio code only has
 * to interpolate. Every solution serves as the first guess for a neighbouring point, which makes
 * the order of the loops matter. The transistor table comes first and can be stopped between rows;
 * the diode table is short and runs to its end.
 */
#include "dsp/models/GrungeTables.h"

#include "dsp/models/RootFinding.h"

#include <algorithm>

namespace zor
{
namespace
{
// An NPN transistor after Ebers and Moll.
constexpr double kSaturationAmperes = 6.734e-15;
constexpr double kThermalVolts = 0.026;
constexpr double kForwardBeta = 200.0;
constexpr double kReverseBeta = 0.1;
constexpr double kEmitterOhms = 22.0;

struct Currents
{
    double base, collector;
};

/** `forward` and `reverse` are exp(v / kThermalVolts) - 1 of the base-emitter and the base-collector junction. */
constexpr Currents currentsOf(double forward, double reverse)
{
    // Proportional to both arguments, with no constant term. solveTransistor relies on this when
    // it takes the currents at (1, 0) and (0, 1) as derivatives.
    return {kSaturationAmperes * (forward / kForwardBeta + reverse / kReverseBeta),
            kSaturationAmperes * (forward - (1.0 + 1.0 / kReverseBeta) * reverse)};
}

struct Junctions
{
    double baseEmitter, baseCollector;
};

constexpr Junctions shiftBy(const Currents& currents)
{
    constexpr auto& emitter = GrungeTables::kBaseEmitterOhms;
    constexpr auto& collector = GrungeTables::kBaseCollectorOhms;
    // The emitter resistor carries both currents, and its drop is taken off the base-emitter
    // junction alone.
    return {(emitter[0] - kEmitterOhms) * currents.base + (emitter[1] - kEmitterOhms) * currents.collector,
            collector[0] * currents.base + collector[1] * currents.collector};
}

/** Newton's method on volts = unloaded + shiftBy(currents(volts)). `volts` comes in as the solution at a neighbouring
    point of the grid, which is close enough to need no damping. */
Currents solveTransistor(const Junctions& unloaded, Junctions& volts)
{
    constexpr int kMaxIterations = 50;
    constexpr double kToleranceVolts = 1e-5;
    constexpr Junctions kPerForward = shiftBy(currentsOf(1.0, 0.0));
    constexpr Junctions kPerReverse = shiftBy(currentsOf(0.0, 1.0));

    for (int iteration = 1;; ++iteration)
    {
        const double forward = std::exp(volts.baseEmitter * (1.0 / kThermalVolts));
        const double reverse = std::exp(volts.baseCollector * (1.0 / kThermalVolts));
        const double forwardSlope = forward * (1.0 / kThermalVolts);
        const double reverseSlope = reverse * (1.0 / kThermalVolts);

        const Junctions shift = shiftBy(currentsOf(forward - 1.0, reverse - 1.0));
        const double emitterError = unloaded.baseEmitter + shift.baseEmitter - volts.baseEmitter;
        const double collectorError = unloaded.baseCollector + shift.baseCollector - volts.baseCollector;

        // The matrix [a b; c d] is the derivative of volts - shift, and `scale` is one over its
        // determinant. Both steps come from the same errors, so `volts` may change only after the
        // two are known.
        const double a = 1.0 - kPerForward.baseEmitter * forwardSlope, b = -kPerReverse.baseEmitter * reverseSlope;
        const double c = -kPerForward.baseCollector * forwardSlope, d = 1.0 - kPerReverse.baseCollector * reverseSlope;
        const double scale = 1.0 / (a * d - b * c);
        const double emitterStep = scale * (d * emitterError - b * collectorError);
        const double collectorStep = scale * (a * collectorError - c * emitterError);
        volts = {volts.baseEmitter + emitterStep, volts.baseCollector + collectorStep};

        // The currents follow the tangent to the new voltages, which saves two more exponentials.
        // A step of 1e-5 V is 0.0004 thermal volts, so this is off by less than one part in ten
        // million of the exponential. After 50 rounds the latest estimate is returned as it is.
        if (std::max(std::abs(emitterStep), std::abs(collectorStep)) < kToleranceVolts || iteration == kMaxIterations)
            return currentsOf(forward + forwardSlope * emitterStep - 1.0, reverse + reverseSlope * collectorStep - 1.0);
    }
}

bool fillTransistor(std::vector<TablePair>& table, const std::stop_token& stop)
{
    constexpr auto& rows = GrungeTables::kBaseEmitter;
    constexpr auto& columns = GrungeTables::kBaseCollector;
    // An axis of n steps has n + 1 edges, and the lookup needs the last one as the far end of the
    // last step.
    table.reserve((rows.steps + 1) * GrungeTables::kRowLength);

    Junctions atRowStart{rows.lowest, columns.lowest};
    for (int row = 0; row <= rows.steps && !stop.stop_requested(); ++row)
    {
        // Only the voltages matter here. They are kept apart from `volts` so that the next row
        // starts from this row's first column; the last column lies a whole axis away, too far for
        // an undamped solver.
        solveTransistor({rows.voltsAt(row), columns.lowest}, atRowStart);
        Junctions volts = atRowStart;
        for (int column = 0; column <= columns.steps; ++column)
        {
            const double before = volts.baseCollector;
            const Currents currents = solveTransistor({rows.voltsAt(row), columns.voltsAt(column)}, volts);
            table.push_back({static_cast<float>(currents.base), static_cast<float>(currents.collector)});

            // Out of saturation the collector simply follows its source, and this guess is the next solution.
            if (before < 0.0)
                volts.baseCollector += columns.span / columns.steps;
        }
    }
    // A stop leaves the table short by whole rows, so the caller must drop it.
    return !stop.stop_requested();
}

void fillDiodes(std::vector<float>& table)
{
    constexpr double kLargestVolts = 1.0;
    constexpr double kToleranceVolts = 1e-7;
    constexpr double kLoadVolts = GrungeTables::kDiodeSourceOhms * kDiodePairAmperes;
    table.reserve(GrungeTables::kDiodes.steps + 1);

    double volts = 0.0;
    for (int index = 0; index <= GrungeTables::kDiodes.steps; ++index)
    {
        const double unloaded = GrungeTables::kDiodes.voltsAt(index);
        const auto error = [&](double v) -> ValueAndSlope
        {
            // One exponential serves for both: rising is exp(x) / 2 and falling exp(-x) / 2, so
            // their difference is sinh x and their sum cosh x. At 0 V both are 0.5, which gives 0
            // and 1.
            const double rising = 0.5 * std::exp(v / kDiodeVolts);
            const double falling = 0.25 / rising;
            return {v + kLoadVolts * (rising - falling) - unloaded,
                    1.0 + kLoadVolts * (rising + falling) / kDiodeVolts};
        };
        volts = findRoot(error, -kLargestVolts, kLargestVolts, volts, kToleranceVolts);
        // Stores the current, not the voltage: the clipper subtracts kDiodeSourceOhms times this
        // from the unloaded voltage and so gets back the `volts` found here.
        table.push_back(static_cast<float>(kDiodePairAmperes * std::sinh(volts / kDiodeVolts)));
    }
}
} // namespace

std::unique_ptr<GrungeTables> GrungeTables::compute(const std::stop_token& stop)
{
    auto tables = std::make_unique<GrungeTables>();
    if (!fillTransistor(tables->transistor, stop))
        return nullptr;

    fillDiodes(tables->diodes);
    return tables;
}
} // namespace zor
