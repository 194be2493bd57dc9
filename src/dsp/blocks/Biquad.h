#pragma once

#include "dsp/models/IirFilter.h"
#include "dsp/models/Stereo.h"

#include <numbers>

namespace zor
{
template <typename Sample>
using Biquad = IirFilter<2, Sample>;

inline constexpr double kButterworthQ = std::numbers::sqrt2 / 2;

/** Keeps a corner below half the sample rate, where a filter would turn unstable. 20 kHz at 44.1 kHz is left alone. */
double limitCorner(double hertz, double sampleRate);

// Second-order sections by the bilinear transform.
IirCoefficients<2> lowPass(double hertz, double sampleRate, double q = kButterworthQ);
IirCoefficients<2> highPass(double hertz, double sampleRate, double q = kButterworthQ);
IirCoefficients<2> bandPass(double hertz, double sampleRate, double q);

/** A Butterworth high cut followed by a Butterworth low cut, on two channels. */
class BandLimit
{
public:
    /** Costs nothing when nothing has changed. */
    void setCorners(double lowCutHz, double highCutHz, double sampleRate);

    void clear();

    /** `out0` and `out1` may be the inputs. */
    void process(const float* in0, const float* in1, float* out0, float* out1, int numFrames);

private:
    Biquad<Stereo> highCut, lowCut;
    std::array<double, 3> designedFor{};
};
} // namespace zor
