#pragma once

#include "dsp/models/IirFilter.h"
#include "dsp/models/Stereo.h"

namespace zor
{
/** The rate at which every circuit is stepped, whatever the device's. Their coefficients and tables hold for it. */
inline constexpr int kCircuitRate = 192000;
inline constexpr double kCircuitStepSeconds = 1.0 / kCircuitRate;

/** A coupling capacitor: s T / (1 + s T) by the bilinear transform. */
constexpr IirCoefficients<1> couplingHighPass(double seconds)
{
    const double k = 2.0 * seconds / kCircuitStepSeconds;
    return {{k, -k}, {1.0 + k, 1.0 - k}};
}

/** Two of them in a row. */
constexpr IirCoefficients<2> couplingHighPass(double firstSeconds, double secondSeconds)
{
    const auto [b, a] = couplingHighPass(firstSeconds);
    const auto [d, c] = couplingHighPass(secondSeconds);
    return {{b[0] * d[0], b[0] * d[1] + b[1] * d[0], b[1] * d[1]},
            {a[0] * c[0], a[0] * c[1] + a[1] * c[0], a[1] * c[1]}};
}

/** Two silicon diodes back to back pass kDiodePairAmperes x sinh(v / kDiodeVolts). */
inline constexpr double kDiodePairAmperes = 2 * 2.52e-9;
inline constexpr double kDiodeVolts = 0.0453;

/** Two quantities that a table holds for the same point, side by side since they are always read together. */
struct TablePair
{
    float first, second;

    /** Both in one vector, to be interpolated at once. */
    Stereo widened() const { return Stereo{first, second}; }
};
} // namespace zor
