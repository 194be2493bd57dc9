#include "dsp/models/ToneStack.h"

#include "dsp/models/Circuit.h"

namespace zor
{
IirCoefficients<3> toneStack(double bass, double mid, double treble)
{
    // The parts bear the names of the paper's schematic: R1, R2 and R3 are the treble, bass and mid potentiometers.
    constexpr double C1 = 470e-12, C2 = 22e-9, C3 = 22e-9;
    constexpr double R1 = 220e3, R2 = 1e6, R3 = 22e3, R4 = 33e3;
    const double t = treble;
    const double m = mid;
    const double l = bass * bass * bass * bass * bass; // a logarithmic taper

    // The paper's polynomials in s, with the terms that numerator and denominator share taken out.
    const double low = l * R2 + R3;
    const double midLoad = m * R3 * (low - m * R3);
    const double shared1 = m * C3 * R3 + (C1 + C2) * low;
    const double shared2 = (C1 + C2) * C3 * midLoad + m * C1 * C3 * R1 * R3 + C1 * low * (C2 * R1 + (C2 + C3) * R4);
    const double shared3 = C1 * C2 * C3 * (R1 + R4) * midLoad;
    const double treble2 = C1 * (C2 + C3) * R1 * R4;
    const double treble3 = C1 * C2 * C3 * R1 * R4 * (low - m * R3);

    constexpr double c = 2.0 * kCircuitRate;
    const auto bilinear = [](double s0, double first, double second, double third) -> std::array<double, 4>
    {
        const double s1 = first * c, s2 = second * c * c, s3 = third * c * c * c;
        return {s0 + s1 + s2 + s3, 3.0 * s0 + s1 - s2 - 3.0 * s3, 3.0 * s0 - s1 - s2 + 3.0 * s3, s0 - s1 + s2 - s3};
    };

    return {bilinear(0.0, shared1 + t * C1 * R1, shared2 + t * treble2, shared3 + t * treble3),
            bilinear(1.0, shared1 + C1 * R1 + (C2 + C3) * R4, shared2 + treble2 + C2 * C3 * R4 * (low - m * R3),
                     shared3 + treble3)};
}
} // namespace zor
