#pragma once

#include "dsp/blocks/Biquad.h"
#include "dsp/blocks/Delay.h"
#include "dsp/models/Smoother.h"

/** Makes stereo of a mono signal and leaves the bass in the middle. What lies above 300 Hz is split into five bands;
    each goes to one side at once and to the other late, and neighbouring bands change sides. */
class Widener
{
public:
    /** Allocates and resets. */
    void prepare(double sampleRate);
    void reset();

    /** A `width` of 0 spreads the most; at 1 both sides equal the input. */
    void process(const float* mono, float width, float* left, float* right, int numFrames);

    /** The spread as it glides, and where a `width` takes it. */
    zor::Smoother& getSpread() { return smoothedSpread; }
    static float spreadFor(float width);

private:
    static constexpr size_t kNumBands = 5;

    void spreadBands(const float* mono, float* left, float* right, int numFrames);

    zor::Biquad<double> preFilter;

    /** The bands two by two, a lane each, since they all filter the same signal. */
    std::array<zor::Biquad<zor::Stereo>, (kNumBands + 1) / 2> bandPairs;
    std::array<zor::Delay, kNumBands> delays;
    zor::Smoother smoothedSpread{0.005};
};
