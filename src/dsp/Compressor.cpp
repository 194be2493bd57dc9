/*
 * Measures the incoming level, has the gain computer derive one gain per frame from the detector
 * signal, and applies those gains to both channels before each is mixed with its dry input. The
 * meters are fed along the way and read through getDisplayValue(); processIdle() lets them sink
 * towards 0 when no audio is processed.
 */
#include "dsp/Compressor.h"

#include "dsp/blocks/Units.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace
{
constexpr float kAttackShare = 0.5f;
constexpr float kLevelMeterFall = 0.01f;
constexpr float kGainMeterFall = 0.1f;
} // namespace

void ZOR_Compressor::processIdle()
{
    levelMeter.follow(0.0f, kLevelMeterFall);
    gainMeter.follow(0.0f, kGainMeterFall);
}

float ZOR_Compressor::getDisplayValue(DisplayValue id) const
{
    switch (id)
    {
        case DisplayValue::compressorGainDb: return gainMeter.get();
        // This meter holds a linear level and needs converting, whereas the gain meter is already
        // in decibels.
        case DisplayValue::compressorInputDb: return juce::Decibels::gainToDecibels(levelMeter.get(), zor::kSilenceDb);
        default: return 0.0f;
    }
}

void ZOR_Compressor::resetState()
{
    core.reset();
    levelMeter.set(0.0f);
    gainMeter.set(0.0f);
}

zor::GainComputer::Settings ZOR_Compressor::readSettings() const
{
    // A ratio of 4 gives a slope of 1/4 - 1 = -0.75. Ratios below 1 count as 1, a slope of 0,
    // which also rules out dividing by zero.
    return {.thresholdDb = plain(Parameter::threshold),
            .slope = 1.0f / std::max(1.0f, plain(Parameter::ratio)) - 1.0f,
            .attack = kAttackShare,
            .releaseSeconds = plain(Parameter::release) / 1000.0f,
            .makeUpDb = plain(Parameter::outGain)};
}

void ZOR_Compressor::process(int numFrames)
{
    const float* const sampler = input(Input::sampler);
    const float* const synth = input(Input::synth);
    levelMeter.follow(zor::rmsOf(sampler, numFrames) + zor::rmsOf(synth, numFrames), kLevelMeterFall);

    ZOR_AudioBuffer sum, gains;
    for (int i = 0; i < numFrames; ++i)
        sum[i] = sampler[i] + synth[i];

    const float* const detector = isOn(Parameter::sidechainOn) ? sampler : sum.data();
    gainMeter.follow(core.process(detector, readSettings(), gains.data(), numFrames).appliedDb, kGainMeterFall);

    const auto compress = [&](const float* dry, float* result, zor::DryWetMixer& mix, Parameter amount)
    {
        for (int i = 0; i < numFrames; ++i)
            result[i] = dry[i] * gains[i];
        // With the compressor switched off, mixAmount() gives 0, while the gains and meters are
        // still worked out.
        mix.mixDryWet(result, dry, mixAmount(amount), numFrames);
    };
    compress(sampler, output(Output::sampler), samplerMix, Parameter::samplerDryWet);
    compress(synth, output(Output::synth), synthMix, Parameter::synthDryWet);
}
