#include "dsp/Output.h"

#include "dsp/blocks/Units.h"

namespace
{
constexpr float kRmsFall = 0.0006f;
constexpr float kPeakFall = 0.0009f;
} // namespace

float ZOR_Output::getDisplayValue(DisplayValue id) const
{
    switch (id)
    {
        case DisplayValue::outputRmsLeft: return left.rms.get();
        case DisplayValue::outputRmsRight: return right.rms.get();
        case DisplayValue::outputPeakLeft: return left.peak.get();
        case DisplayValue::outputPeakRight: return right.peak.get();
        case DisplayValue::outputLargestSample: return peakHold.get();
        default: return 0.0f;
    }
}

void ZOR_Output::resetState()
{
    smoothedGain.set(0.0);
    velocityGain = 1.0f;
    clearPeakHold();
}

void ZOR_Output::renderOutput(juce::AudioBuffer<float>& target)
{
    const int numChannels = target.getNumChannels();
    const int numFrames = target.getNumSamples();
    if (numChannels != 1 && numChannels != 2)
        return;

    ZOR_AudioBuffer gain;
    smoothedGain.fill(zor::decibelsToGain(plain(Parameter::level)) * velocityGain, gain.data(), numFrames);

    for (int side = 0; side < 2; ++side)
    {
        const int channel = std::min(side, numChannels - 1);
        const float* const source = input(channel);
        float* const samples = target.getWritePointer(channel);

        // This is the last stop before the loudspeaker.
        for (int i = 0; i < numFrames; ++i)
            samples[i] = std::isfinite(source[i]) ? source[i] * gain[i] : 0.0f;

        showLevels(side == 0 ? left : right, zor::rmsOf(samples, numFrames), zor::peakOf(samples, numFrames));
    }
}

void ZOR_Output::processIdle()
{
    showLevels(left, 0.0f, 0.0f);
    showLevels(right, 0.0f, 0.0f);
}

void ZOR_Output::settle()
{
    if (hasRenderedSinceReset())
        smoothedGain.set(zor::decibelsToGain(plain(Parameter::level)));
}

void ZOR_Output::showLevels(Meters& side, float rms, float peak)
{
    side.rms.follow(rms, kRmsFall);
    side.peak.follow(peak, kPeakFall);
    if (peak > peakHold.get())
        peakHold.set(peak);
}
