/*
 * Takes each source through a smoothed level, an envelope and a smoothed switch, in that order,
 * and also gives out the signals from before the later stages. `applyLevel` and `applySwitch` hold
 * the steps that the channels share; `process` puts the envelopes and the v-mox filter between
 * them. Meters read the signal ahead of the switch, so a channel that is switched off still shows
 * its level.
 */
#include "dsp/Mixer.h"

#include "dsp/blocks/Units.h"

namespace
{
/** Just above the faders' lowest position, -60 dB, which thereby means off. */
constexpr float kGainFloor = 0.0011f;

constexpr double kVmoxCornerHz = 280.0;
constexpr float kMeterFall = 0.001f;
constexpr float kIdleMeterFall = 0.009f;

// `product` may be `a` or `b` itself, as callers here rely on: each frame is read before it is
// written.
void multiply(const float* a, const float* b, float* product, int numFrames)
{
    for (int i = 0; i < numFrames; ++i)
        product[i] = a[i] * b[i];
}
} // namespace

ZOR_Mixer::ZOR_Mixer() : ZOR_Module_DSP(Input::count, Output::count, Parameter::count)
{
    for (Channel* channel : {&sampler, &synth, &vmox})
    {
        smooth(
            channel->smoothedGain, [this, channel] { return targetGain(*channel); }, channel->level);
        smooth(
            channel->smoothedSwitch, [this, channel] { return plain(channel->on); }, channel->on);
    }
}

float ZOR_Mixer::getDisplayValue(DisplayValue id) const
{
    switch (id)
    {
        case DisplayValue::mixerSampler: return sampler.meter.get();
        case DisplayValue::mixerSynth: return synth.meter.get();
        case DisplayValue::mixerVmox: return vmox.meter.get();
        default: return 0.0f;
    }
}

void ZOR_Mixer::prepare()
{
    vmoxLowPass.setCoefficients(zor::lowPass(kVmoxCornerHz, getSampleRate()));
}

void ZOR_Mixer::resetState()
{
    vmoxLowPass.clear();
    for (Channel* channel : {&sampler, &synth, &vmox})
        channel->meter.set(0.0f);
}

void ZOR_Mixer::process(int numFrames)
{
    // Judged by the targets and not the glides, so it turns true while the smoothers may still be
    // fading the channel out.
    synthSilent = !isOn(synth.on) || targetGain(synth) == 0.0f;
    const float* const ampEnvelope = input(Input::ampEnvelope);

    ZOR_AudioBuffer sample;
    applyLevel(sampler, input(Input::sampler), output(Output::samplerBeforeEnvelope), numFrames);
    // This product needs a buffer of its own, since the output before the envelope must stay as it
    // is. The other two channels work in place.
    multiply(output(Output::samplerBeforeEnvelope),
             input(samplerEnvelopeBypass ? Input::samplerEnvelope : Input::delayedAmpEnvelope), sample.data(),
             numFrames);
    applySwitch(sampler, sample.data(), output(Output::sampler), numFrames);

    float* const tone = output(Output::synthBeforeSwitch);
    applyLevel(synth, input(Input::synth), tone, numFrames);
    multiply(tone, ampEnvelope, tone, numFrames);
    applySwitch(synth, tone, output(Output::synth), numFrames);

    float* const sub = output(Output::vmoxBeforeSwitch);
    applyLevel(vmox, input(Input::vmox), sub, numFrames);
    // Filtering ahead of the switch keeps the filter running on the signal while the channel is
    // off.
    for (int i = 0; i < numFrames; ++i)
        sub[i] = static_cast<float>(vmoxLowPass.process(sub[i] * ampEnvelope[i]));
    applySwitch(vmox, sub, output(Output::vmox), numFrames);
}

void ZOR_Mixer::processIdle()
{
    for (Channel* channel : {&sampler, &synth, &vmox})
        channel->meter.approach(0.0f, kIdleMeterFall);
}

float ZOR_Mixer::targetGain(const Channel& channel) const
{
    // At -60 dB the gain is 0.001 and becomes exactly 0; at -59 dB it is about 0.00112 and passes.
    const float gain = zor::decibelsToGain(plain(channel.level));
    return gain > kGainFloor ? gain : 0.0f;
}

void ZOR_Mixer::applyLevel(Channel& channel, const float* source, float* levelled, int numFrames)
{
    // The gains are laid in `levelled` first, so `source` must be another buffer. A NaN is
    // silenced below before it can lodge in the v-mox filter's state.
    channel.smoothedGain.fill(targetGain(channel), levelled, numFrames);
    for (int i = 0; i < numFrames; ++i)
    {
        const float sample = levelled[i] * source[i];
        levelled[i] = std::isnan(sample) ? 0.0f : sample;
    }
}

void ZOR_Mixer::applySwitch(Channel& channel, const float* signal, float* switched, int numFrames)
{
    channel.meter.follow(zor::rmsOf(signal, numFrames), kMeterFall);
    channel.smoothedSwitch.fill(plain(channel.on), switched, numFrames);
    multiply(switched, signal, switched, numFrames);
}
