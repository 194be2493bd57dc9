#include "engine/VoicePatch.h"

#include "dsp/Eq.h"

namespace zor
{
namespace
{
/** In the order of Module. */
constexpr std::array<ModuleType, kNumModules> kModuleTypes = []
{
    using enum ModuleType;
    return std::array{keyboardFollow,   adsr,           adsr,    adsr,       adsr,    adsr,  vmoxOscillator,
                      analogOscillator, sampler,        limiter, eq,         eq,      mixer, analogFilter,
                      sidechain,        tubeDistortion, vca,     compressor, limiter, output};
}();

struct Cable
{
    constexpr Cable(Module from, auto fromPort, Module to, auto toPort)
        : source(from), output(static_cast<int>(fromPort)), destination(to), input(static_cast<int>(toPort))
    {
    }

    Module source;
    int output;
    Module destination;
    int input;
};

using Keys = ZOR_KeyboardFollow;
using Envelope = ZOR_ADSR;
using VMox = ZOR_VMoxOscillator;
using Synth = ZOR_AnalogOscillator;
using Sampler = ZOR_Sampler;
using Limiter = ZOR_Limiter;
using Eq = ZOR_Eq;
using Mixer = ZOR_Mixer;
using Filter = ZOR_AnalogFilter;
using Distortion = ZOR_TubeDistortion;
using Compressor = ZOR_Compressor;

// clang-format off
constexpr Cable kCables[] = {
    // Keys.
    {Module::keyboardFollow,  Keys::Output::note,          Module::vmox,            VMox::Input::note},
    {Module::keyboardFollow,  Keys::Output::pitch,         Module::vmox,            VMox::Input::pitch},
    {Module::keyboardFollow,  Keys::Output::pitch,         Module::sampler,         Sampler::Input::pitch},
    {Module::keyboardFollow,  Keys::Output::pitch,         Module::oscillator,      Synth::Input::pitch},
    {Module::keyboardFollow,  Keys::Output::pitch,         Module::filter,          Filter::Input::pitch},
    {Module::keyboardFollow,  Keys::Output::gate,          Module::vmox,            VMox::Input::gate},
    {Module::keyboardFollow,  Keys::Output::gate,          Module::oscillator,      Synth::Input::gate},
    {Module::keyboardFollow,  Keys::Output::samplerGate,   Module::sampler,         Sampler::Input::gate},
    {Module::keyboardFollow,  Keys::Output::gate,          Module::spareEnvelope,   Envelope::Input::gate},
    {Module::keyboardFollow,  Keys::Output::gate,          Module::ampEnvelope,     Envelope::Input::gate},
    {Module::keyboardFollow,  Keys::Output::gate,          Module::pitchEnvelope,   Envelope::Input::gate},
    {Module::keyboardFollow,  Keys::Output::gate,          Module::filterEnvelope,  Envelope::Input::gate},
    {Module::keyboardFollow,  Keys::Output::gate,          Module::samplerEnvelope, Envelope::Input::gate},

    // Envelopes.
    {Module::pitchEnvelope,   Envelope::Output::envelope,  Module::oscillator,      Synth::Input::modulation},
    {Module::filterEnvelope,  Envelope::Output::envelope,  Module::filter,          Filter::Input::modulation},
    {Module::ampEnvelope,     Envelope::Output::envelope,  Module::mixer,           Mixer::Input::ampEnvelope},
    {Module::ampEnvelope,     Envelope::Output::envelope,  Module::filter,          Filter::Input::ampEnvelope},
    {Module::ampEnvelope,     Envelope::Output::delayed,   Module::mixer,           Mixer::Input::delayedAmpEnvelope},
    {Module::ampEnvelope,     Envelope::Output::delayed,   Module::filter,          Filter::Input::delayedAmpEnvelope},
    {Module::samplerEnvelope, Envelope::Output::delayed,   Module::mixer,           Mixer::Input::samplerEnvelope},
    {Module::samplerEnvelope, Envelope::Output::delayed,   Module::filter,          Filter::Input::samplerEnvelope},

    // The three sources, up to the mixer.
    {Module::sampler,         Sampler::Output::left,       Module::samplerLimiter,  Limiter::Input::sampler},
    {Module::sampler,         Sampler::Output::right,      Module::samplerLimiter,  Limiter::Input::unused},
    {Module::samplerLimiter,  Limiter::Output::left,       Module::samplerEq,       Eq::Input::left},
    {Module::samplerLimiter,  Limiter::Output::right,      Module::samplerEq,       Eq::Input::right},
    {Module::samplerEq,       Eq::Output::left,            Module::mixer,           Mixer::Input::sampler},
    {Module::samplerEq,       Eq::Output::right,           Module::mixer,           Mixer::Input::samplerRight},
    {Module::oscillator,      Synth::Output::left,         Module::mixer,           Mixer::Input::synth},
    {Module::vmox,            VMox::Output::signal,        Module::mixer,           Mixer::Input::vmox},

    // The effects. The v-mox goes round them, straight to the limiter.
    {Module::mixer,           Mixer::Output::sampler,      Module::filter,          Filter::Input::sampler},
    {Module::mixer,           Mixer::Output::synth,        Module::filter,          Filter::Input::synth},
    {Module::mixer,           Mixer::Output::unused,       Module::filter,          Filter::Input::unused},
    {Module::filter,          Filter::Output::sampler,     Module::distortion,      Distortion::Input::sampler},
    {Module::filter,          Filter::Output::synth,       Module::distortion,      Distortion::Input::synth},
    {Module::filter,          Filter::Output::unused,      Module::distortion,      Distortion::Input::unused},
    {Module::distortion,      Distortion::Output::sampler, Module::compressor,      Compressor::Input::sampler},
    {Module::distortion,      Distortion::Output::synth,   Module::compressor,      Compressor::Input::synth},
    {Module::distortion,      Distortion::Output::sampler, Module::compressor,      Compressor::Input::unused},
    {Module::compressor,      Compressor::Output::synth,   Module::limiter,         Limiter::Input::synth},
    {Module::mixer,           Mixer::Output::vmox,         Module::limiter,         Limiter::Input::vmox},
    {Module::compressor,      Compressor::Output::sampler, Module::limiter,         Limiter::Input::sampler},
    {Module::compressor,      Compressor::Output::unused,  Module::limiter,         Limiter::Input::unused},
    {Module::limiter,         Limiter::Output::left,       Module::output,          ZOR_Output::Input::left},
    {Module::limiter,         Limiter::Output::right,      Module::output,          ZOR_Output::Input::right},
};
// clang-format on
} // namespace

VoicePatch::VoicePatch()
    : group(kModuleTypes),
      keyboard(find<Keys>(Module::keyboardFollow)),
      ampEnvelope(find<Envelope>(Module::ampEnvelope)),
      pitchEnvelope(find<Envelope>(Module::pitchEnvelope)),
      filterEnvelope(find<Envelope>(Module::filterEnvelope)),
      samplerEnvelope(find<Envelope>(Module::samplerEnvelope)),
      vmox(find<VMox>(Module::vmox)),
      oscillator(find<Synth>(Module::oscillator)),
      sampler(find<Sampler>(Module::sampler)),
      samplerLimiter(find<Limiter>(Module::samplerLimiter)),
      mixer(find<Mixer>(Module::mixer)),
      filter(find<Filter>(Module::filter)),
      distortion(find<Distortion>(Module::distortion)),
      compressor(find<ZOR_Compressor>(Module::compressor)),
      limiter(find<ZOR_Limiter>(Module::limiter)),
      output(find<ZOR_Output>(Module::output))
{
    for (const auto& cable : kCables)
        getModule(cable.destination)->connect(cable.input, {getModule(cable.source)->getOutputBuffer(cable.output)});

    samplerLimiter.disableWidening();
    samplerEnvelope.makeSamplerVariant();
    sampler.setEnvelope(ampEnvelope); // as the mixer starts, until the setting says otherwise
    vmox.setLinks({&keyboard, &oscillator, &mixer});
}

bool VoicePatch::isActive() const
{
    // Not the sampler's own envelope: every preset makes it a gate that is held for ten seconds after the key, which
    // only says how long the sampler's path may sound at most. The voice ends with the synth's envelopes.
    return keyboard.isActive() || ampEnvelope.isRunning() || filterEnvelope.isRunning() || pitchEnvelope.isRunning();
}

void VoicePatch::render(juce::AudioBuffer<float>& out)
{
    started = true;
    if (std::exchange(resting, false))
        group.settle();
    applySamplerEnvelope();

    const PhaseHold hold{ampEnvelope.isRunning(), samplerEnvelope.resetsToZero()};
    vmox.setPhaseHold(hold);
    oscillator.setPhaseHold(hold);
    oscillator.setPerSampleModulation(vmox.getSettings().secondModeEnabled);

    group.process(out.getNumSamples());
    output.renderOutput(out);
}

void VoicePatch::idle()
{
    // The voice's end has faded the sample out, so the sampler's own envelope, which every preset holds for ten
    // seconds, rests with it: the next note's attack starts from zero, as the amplitude envelope's does. Before the
    // first note since audio started, nothing has sounded to rest from.
    if (started && !std::exchange(resting, true))
        samplerEnvelope.reset();
    mixer.processIdle();
    distortion.processIdle();
    compressor.processIdle();
    limiter.processIdle();
    output.processIdle();
}

void VoicePatch::setSamplerEnvelopeBypass(bool bypass)
{
    samplerHasOwnEnvelope = bypass;
}

void VoicePatch::applySamplerEnvelope()
{
    const bool own = samplerHasOwnEnvelope.load(std::memory_order_relaxed);
    if (own == std::exchange(samplerFollowsOwnEnvelope, own))
        return;

    sampler.setEnvelope(own ? samplerEnvelope : ampEnvelope);
    mixer.setSamplerEnvelopeBypass(own);
}

void VoicePatch::endSampler(int fadeFrames)
{
    // Under the amplitude envelope the sampler's path is silent by now. Under its own, which every preset holds for
    // ten seconds, it still sounds, and fades as the tail would: at its start, so that the limiters and the widener
    // are empty before the voice rests, since they keep what they hold until the next note.
    if (samplerFollowsOwnEnvelope)
        sampler.fadeOut(fadeFrames);
    else
        sampler.stopPlaying();
}
} // namespace zor
