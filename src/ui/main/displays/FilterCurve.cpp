/*
 * Turns cutoff and resonance into the coefficients of a low-pass section and of a mirrored one
 * that serves as the high-pass, then evaluates their magnitude at a given frequency. The
 * constructor does the design once; getDecibels picks the section by filter type and reuses it for
 * as many frequencies as a graph needs.
 */
#include "ui/main/displays/FilterCurve.h"

#include <algorithm>
#include <complex>
#include <numbers>

namespace
{
using std::numbers::pi;
constexpr double kNyquistHertz = 22050.0;
constexpr float kLowestCutoff = 0.035f;
constexpr float kHighestCutoff = 0.98f;
constexpr double kResonanceDecades = 0.7;
constexpr double kBandPassHighResonanceDecades = 0.49;

/** The cutoff spans 128 steps of about a semitone. */
double toHertz(float cutoff)
{
    return 6.875 * std::pow(1.059, 128.0 * cutoff);
}

double toRadians(double hertz)
{
    return pi * hertz / kNyquistHertz;
}

double getCorner(float cutoff)
{
    return toRadians(toHertz(std::clamp(cutoff, kLowestCutoff, kHighestCutoff)));
}

double getDamping(float resonance, double decades)
{
    // A section's gain at its corner is one over this. With 0.7 decades, resonance 0, 0.5 and 1
    // give 5.01, 1 and 0.2, so two sections together stand at about -28, 0 and +28 dB there.
    return std::pow(10.0, decades * (1.0 - 2.0 * resonance));
}
} // namespace

namespace zor
{
FilterCurve::Section::Section(double cornerRadians, double damping)
{
    const double x = damping / 2.0 * std::sin(cornerRadians);
    const double beta = 0.5 * (1.0 - x) / (1.0 + x);
    const double gamma = (0.5 + beta) * std::cos(cornerRadians);
    a0 = (0.5 + beta - gamma) / 2.0;
    b1 = -2.0 * gamma;
    b2 = 2.0 * beta;
}

double FilterCurve::Section::getMagnitude(double radians) const
{
    const auto z = std::polar(1.0, radians);
    return std::abs(a0 * (z + 1.0) * (z + 1.0)) / std::abs(z * z + b1 * z + b2);
}

// type is declared ahead of highSection, so it is already set when the decades are chosen from it.
FilterCurve::FilterCurve(Type filterType, float cutoff, float resonance)
    : type(filterType),
      splitHertz(toHertz(cutoff)),
      lowSection(getCorner(cutoff), getDamping(resonance, kResonanceDecades)),
      highSection(pi - getCorner(cutoff),
                  getDamping(resonance, type == Type::bandPass ? kBandPassHighResonanceDecades : kResonanceDecades))
{
}

double FilterCurve::getDecibels(double hertz) const
{
    const bool isHighSide = type == Type::highPass || (type == Type::bandPass && hertz < splitHertz);
    const double radians = toRadians(hertz);
    // The factor is 40, not 20, because two equal sections multiply. Reading at pi - radians turns
    // the low-pass round: 0 Hz falls on its zero and Nyquist on its unity gain.
    return 40.0 * std::log10(isHighSide ? highSection.getMagnitude(pi - radians) : lowSection.getMagnitude(radians));
}
} // namespace zor
