/*
 * Times one processBlock call while a note is held, for a range of sounds, and the widener by
 * itself. Each captured Sound starts from defaults that the helpers add to. The voice function
 * then applies it to a fresh instrument in its own sandbox, renders past the start of the note,
 * and times only the block calls. Both benchmarks report per_frame, the time of an iteration
 * divided by its frames, so that results from different block sizes compare.
 */
#include "dsp/blocks/Widener.h"
#include "support/Instrument.h"
#include "support/Sandbox.h"

#include <benchmark/benchmark.h>

// The cost of one frame of a held note, through the whole processor in blocks of 64.
namespace
{
constexpr int kBlockFrames = 64;
constexpr int kNote = 36;

struct Sound
{
    std::vector<std::pair<Param, float>> parameters{};
    double sampleRate = 48000.0;
    bool withSample = false;
    bool vmoxSecondMode = false;
    bool silent = false;
};

// Works on its own copy, so the base sound is unchanged. The changes go behind the pairs already
// there and are therefore set after them: all_dark_stretch sets the 23 of everythingOn, then its
// own 2.
Sound with(Sound sound, std::initializer_list<std::pair<Param, float>> changes)
{
    sound.parameters.insert(sound.parameters.end(), changes);
    return sound;
}

Sound everythingOn(float type, double sampleRate = 48000.0)
{
    using enum Param;
    return with({.sampleRate = sampleRate, .withSample = true},
                {{mixerSamplerLevel, 0.6f},    {mixerSynthLevel, 0.6f},    {mixerVmoxLevel, 0.6f},
                 {samplerKeyFollow, 1.0f},     {samplerLoopOn, 1.0f},      {samplerLoopStart, 0.2f},
                 {samplerLoopEnd, 0.8f},       {samplerCrossfade, 0.2f},   {samplerLimiterThreshold, 0.5f},
                 {filterSamplerMix, 1.0f},     {filterSynthMix, 1.0f},     {filterCutoff, 0.4f},
                 {filterResonance, 0.4f},      {distortionOn, 1.0f},       {distortionSamplerMix, 1.0f},
                 {distortionSynthMix, 1.0f},   {distortionType, type},     {compressorOn, 1.0f},
                 {compressorSamplerMix, 1.0f}, {compressorSynthMix, 1.0f}, {compressorThreshold, 0.6f},
                 {limiterThreshold, 0.4f},     {limiterWidth, 0.3f}});
}

void voice(benchmark::State& state, const Sound& sound)
{
    // Declared first, so that it is destroyed last, after the instrument that works inside it.
    const test::Sandbox sandbox;
    test::Instrument instrument(sound.sampleRate, kBlockFrames);
    auto& engine = instrument.processor->getLevelManager();

    if (sound.withSample)
    {
        const auto file = test::writeWav(test::scratchFile("bass.wav"), test::makeSine(55.0, 2.0));
        for (auto& sample : engine.addSampleFiles({file.getFullPathName()}, true))
            engine.setSample(sample, false);
    }
    for (const auto& [parameter, value] : sound.parameters)
        instrument.set(parameter, value);
    engine.setSwitch(EngineSwitch::vmoxSecondMode, sound.vmoxSecondMode);
    engine.setSwitch(EngineSwitch::vmoxLockToSynth, true);
    engine.resetAllModules();
    // Waiting here keeps work on the tables out of the timed blocks.
    engine.waitForCircuitTables();

    instrument.noteOn(kNote);
    // The silent case plays a note too, so that what is timed is a voice that has been used and
    // released, not an instrument that was never played.
    if (sound.silent)
        instrument.noteOff(kNote, kBlockFrames);
    // Seconds, not frames: at 48000 Hz this is 240000 frames, or 3750 blocks of 64.
    instrument.render(5.0);

    // Made once, outside the loop, so that no iteration pays for an allocation. The MIDI stays
    // empty, because the note was started above and is still held.
    juce::AudioBuffer<float> block(2, kBlockFrames);
    juce::MidiBuffer noMidi;
    for (auto _ : state)
        instrument.processor->processBlock(block, noMidi);

    // Inverting the rate turns frames per second into seconds per frame: a block that takes 32 µs
    // gives 0.5 µs.
    state.counters["per_frame"] = {kBlockFrames,
                                   benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert};
}

BENCHMARK_CAPTURE(voice, silent, Sound{.silent = true});
BENCHMARK_CAPTURE(voice, default, Sound{});
BENCHMARK_CAPTURE(voice, default_44100, Sound{.sampleRate = 44100.0});
BENCHMARK_CAPTURE(voice, default_saw, with({}, {{Param::oscWave, 2.0f / 3}}));
BENCHMARK_CAPTURE(voice, default_square, with({}, {{Param::oscWave, 1.0f}}));
BENCHMARK_CAPTURE(voice, default_vmox_second_mode, Sound{.vmoxSecondMode = true});
BENCHMARK_CAPTURE(voice, all_dark, everythingOn(0.0f));
BENCHMARK_CAPTURE(voice, all_dark_stretch,
                  with(everythingOn(0.0f), {{Param::samplerStretchOn, 1.0f}, {Param::samplerStretchLength, 1.0f}}));
BENCHMARK_CAPTURE(voice, all_over, everythingOn(0.25f));
BENCHMARK_CAPTURE(voice, all_over_44100, everythingOn(0.25f, 44100.0));
BENCHMARK_CAPTURE(voice, all_grunge, everythingOn(0.5f));
BENCHMARK_CAPTURE(voice, all_grunge_44100, everythingOn(0.5f, 44100.0));
BENCHMARK_CAPTURE(voice, all_tube, everythingOn(0.75f));
BENCHMARK_CAPTURE(voice, all_tube_44100, everythingOn(0.75f, 44100.0));

// The widener alone, closed and open: it runs its bands either way, so that it can open without a gap.
void widener(benchmark::State& state, float width)
{
    Widener subject;
    subject.prepare(48000.0);
    ZOR_AudioBuffer mono, left, right;
    // A fixed seed gives the same noise in every run. The subtraction centres it on zero, from
    // -0.5 to just below 0.5.
    juce::Random random(1);
    std::ranges::generate(mono, [&] { return random.nextFloat() - 0.5f; });

    for (auto _ : state)
    {
        subject.process(mono.data(), width, left.data(), right.data(), kMaxSubBlockFrames);
        benchmark::DoNotOptimize(left);
    }
    state.counters["per_frame"] = {kMaxSubBlockFrames,
                                   benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert};
}

BENCHMARK_CAPTURE(widener, closed, 1.0f);
BENCHMARK_CAPTURE(widener, open, 0.0f);
} // namespace
