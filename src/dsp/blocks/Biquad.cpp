/*
 * Designs second-order filter sections and runs a high cut and then a low cut over two channels.
 * Each design warps its corner into one number t and shares the same denominator formula, so the
 * types differ only in their numerators.
 */
#include "dsp/blocks/Biquad.h"

#include <cmath>

namespace zor
{
namespace
{
constexpr double kHighestCornerPerRate = 0.475;

double prewarp(double hertz, double sampleRate)
{
    // Limiting comes first because the tangent has a pole at half the rate; t stays below about
    // 12.71.
    return std::tan(std::numbers::pi * limitCorner(hertz, sampleRate) / sampleRate);
}

std::array<double, 3> poles(double t, double q)
{
    // These sum to 4t² at 0 Hz, as does the low-pass numerator, which gives it unity gain there.
    return {1.0 + t / q + t * t, 2.0 * (t * t - 1.0), 1.0 - t / q + t * t};
}
} // namespace

double limitCorner(double hertz, double sampleRate)
{
    return clampFinite(hertz, 0.0, kHighestCornerPerRate * sampleRate);
}

IirCoefficients<2> lowPass(double hertz, double sampleRate, double q)
{
    const double t = prewarp(hertz, sampleRate);
    return {{t * t, 2.0 * t * t, t * t}, poles(t, q)};
}

IirCoefficients<2> highPass(double hertz, double sampleRate, double q)
{
    return {{1.0, -2.0, 1.0}, poles(prewarp(hertz, sampleRate), q)};
}

IirCoefficients<2> bandPass(double hertz, double sampleRate, double q)
{
    const double t = prewarp(hertz, sampleRate);
    // The peak gain is 1 whatever q is.
    return {{t / q, 0.0, -t / q}, poles(t, q)};
}

void BandLimit::setCorners(double lowCutHz, double highCutHz, double sampleRate)
{
    const std::array wanted{lowCutHz, highCutHz, sampleRate};
    if (wanted == designedFor)
        return;

    designedFor = wanted;
    lowCut.setCoefficients(highPass(lowCutHz, sampleRate));
    highCut.setCoefficients(lowPass(highCutHz, sampleRate));
}

void BandLimit::clear()
{
    highCut.clear();
    lowCut.clear();
}

void BandLimit::process(const float* in0, const float* in1, float* out0, float* out1, int numFrames)
{
    for (int i = 0; i < numFrames; ++i)
    {
        // Both inputs are read before either output is written, which lets them share buffers.
        const Stereo y = lowCut.process(highCut.process(Stereo{in0[i], in1[i]}));
        out0[i] = static_cast<float>(y[0]);
        out1[i] = static_cast<float>(y[1]);
    }
}
} // namespace zor
