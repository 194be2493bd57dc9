#pragma once

#include "dsp/models/Circuit.h"

#include <bit>
#include <cstdint>
#include <numbers>

namespace zor
{
/** The feedback path of an op-amp: a resistor, a small capacitor and a diode pair in parallel, fed with a current. */
class DiodeClipper
{
public:
    void setResistance(double ohms)
    {
        // The capacitor's current is C (1.5 u - 2 u1 + 0.5 u2) / T, a backward difference of the second order.
        const double conductance = 1.0 / ohms + 1.5 * kCapacitorConductance;
        currentWeight = 1.0 / (conductance * kDiodeVolts);
        pastWeight = kCapacitorConductance / conductance;
        diodeWeight = kDiodePairAmperes * currentWeight;
    }

    /** Back to no voltage, as built. */
    void clear() { past = {}; }

    /** Returns the voltage. In units of kDiodeVolts it solves y + diodeWeight sinh y = drive, by Newton's method
        from a straight line through earlier voltages; on bass that mostly takes a single step. The line leaves the
        newest voltage out, so that the processor can start on the exponential before the last solve has ended. */
    Stereo process(Stereo amperes)
    {
        const Stereo drive = currentWeight * amperes + pastWeight * (2.0 * past[0] - 0.5 * past[1]);
        Stereo y = clampFinite(3.0 * past[1] - 2.0 * past[2], -kLargestGuess, kLargestGuess);

        for (int iteration = 0; iteration < kMaxIterations; ++iteration)
        {
            const auto [sinh, cosh] = hyperbolic(y);
            const Stereo inverseSlope = 1.0 / (1.0 + diodeWeight * cosh);
            const Stereo step = (y - drive + diodeWeight * sinh) * inverseSlope;
            const auto unsettled = magnitude(step) > kTolerance;
            if (!(unsettled[0] | unsettled[1]))
            {
                y = (y - step) - (step * step) * (0.5 * diodeWeight * sinh * inverseSlope);
                break;
            }
            // A full step from the flat part would land far up the exponential, and take long to come back.
            y -= clampFinite(step, -kLargestStep, kLargestStep);
        }

        past = {y, past[0], past[1]};
        return kDiodeVolts * y;
    }

private:
    static constexpr double kCapacitorConductance = 51e-12 * kCircuitRate;
    static constexpr int kMaxIterations = 48;
    static constexpr double kLargestGuess = 20.0;
    static constexpr double kLargestStep = 2.0;

    /** The last step allows for the curvature too, and leaves an error of at most a third of its cube: 0.12 uV. */
    static constexpr double kTolerance = 0.02;

    /** sinh y and cosh y to eight digits, from y = k ln 2 + r and the even and odd terms of the series for exp r. */
    static std::array<Stereo, 2> hyperbolic(Stereo y)
    {
        using Bits = std::uint64_t __attribute__((vector_size(sizeof(Stereo))));
        constexpr double kRoundingBias = 0x1.8p52;
        constexpr int kMantissaBits = 52;

        const Stereo biased = y * std::numbers::log2e + kRoundingBias;
        const Bits exponent = std::bit_cast<Bits>(biased) << kMantissaBits;
        const Bits half = std::bit_cast<Bits>(bothChannels(0.5));

        const Stereo r = y - (biased - kRoundingBias) * std::numbers::ln2;
        const Stereo r2 = r * r;
        const Stereo r4 = r2 * r2;
        const Stereo even = (1.0 + r2 * (1.0 / 2)) + r4 * (1.0 / 24 + r2 * (1.0 / 720));
        const Stereo odd = r * ((1.0 + r2 * (1.0 / 6)) + r4 * (1.0 / 120 + r2 * (1.0 / 5040)));

        const Stereo rising = std::bit_cast<Stereo>(half + exponent) * (even + odd);
        const Stereo falling = std::bit_cast<Stereo>(half - exponent) * (even - odd);
        return {rising - falling, rising + falling};
    }

    double currentWeight = 0.0, pastWeight = 0.0, diodeWeight = 0.0;
    std::array<Stereo, 3> past{}; ///< the newest first
};
} // namespace zor
