#include "dsp/models/TriodeStage.h"

#include "dsp/models/Circuit.h"
#include "dsp/models/RootFinding.h"

#include <algorithm>

namespace zor
{
namespace
{
// The cathode rests near 2.2 V, the plate near 355 V. The drive knob puts tens of volts on the grid, under which the
// usual 100k plate resistor gives a square wave, and so hardly any even harmonics. With a small plate resistor and grid
// stopper the valve cuts off on one side while the other still has room to swing, and the drive stays a drive.
constexpr double kPlateOhms = 15e3;
constexpr double kCathodeOhms = 750.0;
constexpr double kCathodeFarads = 22e-6;
constexpr double kGridStopperOhms = 22e3;

// N. Koren, "Improved vacuum-tube models for SPICE simulations", Glass Audio 8 (5), 1996: the 12AX7.
constexpr double kMu = 100.0;
constexpr double kExponent = 1.4;
constexpr double kKg1 = 1060.0;
constexpr double kKp = 600.0;
constexpr double kKvb = 300.0;

// Above the cathode's voltage the grid conducts, like a diode with a soft knee in series with a resistor.
constexpr double kGridOhms = 2e3;
constexpr double kGridKneeVolts = 0.2;

/** ln(1 + exp x), a ramp with a rounded foot. */
ValueAndSlope softRamp(double x)
{
    const double small = std::exp(-std::abs(x));
    return {std::max(x, 0.0) + std::log1p(small), (x > 0.0 ? 1.0 : small) / (1.0 + small)};
}

/** The plate current, and its slope over the plate voltage. Both voltages count from the cathode. */
ValueAndSlope plateCurrent(double gridVolts, double plateVolts)
{
    const double knee = std::sqrt(kKvb + plateVolts * plateVolts);
    const auto ramp = softRamp(kKp * (1.0 / kMu + gridVolts / knee));
    const double drive = plateVolts / kKp * ramp.value;
    if (drive <= 0.0)
        return {0.0, 0.0};

    const double driveSlope =
        ramp.value / kKp - ramp.slope * gridVolts * plateVolts * plateVolts / (knee * knee * knee);
    const double amperes = 2.0 * std::pow(drive, kExponent) / kKg1;
    return {amperes, kExponent * amperes / drive * driveSlope};
}
} // namespace

TriodeStage::Step TriodeStage::step(double inputVolts, double cathodeVolts)
{
    constexpr double kToleranceAmperes = 1e-7;
    const double openGridVolts = inputVolts - cathodeVolts;
    const double gridAmperes =
        kGridKneeVolts * softRamp(openGridVolts / kGridKneeVolts).value / (kGridStopperOhms + kGridOhms);
    const double gridVolts = openGridVolts - kGridStopperOhms * gridAmperes;

    // The valve's current must be the one that the plate resistor's load line allows.
    const double headroomVolts = kSupplyVolts - cathodeVolts;
    const auto excess = [&](double amperes) -> ValueAndSlope
    {
        const auto valve = plateCurrent(gridVolts, headroomVolts - kPlateOhms * amperes);
        return {amperes - valve.value, 1.0 + kPlateOhms * valve.slope};
    };
    const double largestAmperes = headroomVolts / kPlateOhms;
    lastPlateAmperes =
        findRoot(excess, 0.0, largestAmperes, std::min(lastPlateAmperes, largestAmperes), kToleranceAmperes);

    const double chargingAmperes = lastPlateAmperes + gridAmperes - cathodeVolts / kCathodeOhms;
    return {kSupplyVolts - kPlateOhms * lastPlateAmperes,
            cathodeVolts + chargingAmperes * kCircuitStepSeconds / kCathodeFarads};
}
} // namespace zor
