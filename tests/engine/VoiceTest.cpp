/*
 * Plays notes through a whole instrument, or block by block through its engine, and checks the
 * level, the pitch, the steps in the signal, the display values and the messages that mark a
 * sound's start and end. The Voice fixture owns one instrument and collects those messages; VMox
 * builds on it with the synth's fader down. The RestingVoice tests compare pairs of fresh
 * instruments through movedAtRest instead. Time moves on only when a test renders, so the order of
 * setting a parameter, pressing a key and rendering is part of what is tested.
 */
#include "dsp/Output.h"
#include "dsp/VMoxOscillator.h"
#include "library/Sample.h"
#include "params/ParameterTable.h"
#include "support/AllocationWatch.h"
#include "support/Instrument.h"

#include <gtest/gtest.h>

namespace
{
using test::channelOf;

// Members are built in the order of their declaration and destroyed in reverse. So `engine` can
// refer into `instrument`, and `subscription`, being last, ends before the `events` that its
// callback fills.
class Voice : public testing::Test, private ZOR_MessageListener
{
protected:
    Voice()
    {
        // Reserved ahead so that push_back in the callback does not allocate while an
        // AllocationWatch is counting.
        events.reserve(16);
        instrument.set(Param::ampEnvRelease, 0.0f);
        instrument.set(Param::filterEnvRelease, 0.0f);
    }

    // A start is stored as the message's first value, which the first test expects to be the note,
    // and a stop as kStopped. Other messages are dropped.
    void messageReceived(const ZOR_Message& message) override
    {
        if (message.type == MessageType::soundStarted)
            events.push_back(message.values[0]);
        else if (message.type == MessageType::soundStopped)
            events.push_back(kStopped);
    }

    // Renders `seconds` and discards them, so that a fade or glide under way can settle, then
    // measures the RMS of the next 0.1 s. With the default, one call moves time on by 0.4 s.
    float level(double seconds = 0.3)
    {
        instrument.render(seconds);
        return test::rms(channelOf(instrument.render(0.1)));
    }

    // Lies outside the MIDI notes, 0 to 127, so a stop can't be mistaken for a start.
    static constexpr int kStopped = -100;
    test::Instrument instrument;
    ZOR_LevelManager_Tesmo& engine = instrument.processor->getLevelManager();
    std::vector<int> events;
    MessageSubscription subscription{engine, *this, Delivery::synchronous};
};

TEST_F(Voice, AnnouncesItsSoundAndRestsAfterATailOfATenthOfASecond)
{
    juce::AudioBuffer<float> block(2, 48);
    // False means that the engine rests. The loop that measures the tail relies on this return
    // value.
    EXPECT_FALSE(engine.processSubBlock(block));

    engine.noteOn(48, 0, 1.0f);
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(engine.processSubBlock(block));
    EXPECT_EQ(events, std::vector{48});

    engine.noteOff(48, 0);
    while (events.size() < 2)
        ASSERT_TRUE(engine.processSubBlock(block));

    // Starts at 48 because the block that brought the stop message belongs to the tail already.
    // The sum of 4800 is 100 blocks of 48 frames, or 0.1 s at 48 kHz; the call that returns false
    // adds nothing, but must still leave silence in the block.
    int tailFrames = 48;
    while (engine.processSubBlock(block))
        tailFrames += 48;
    EXPECT_EQ(tailFrames, 4800);
    EXPECT_EQ(events, (std::vector{48, kStopped}));
    EXPECT_EQ(test::peak(channelOf(block)), 0.0f);
}

TEST_F(Voice, ReleasesItsKeysOnRequestButNeverOnePlayedAfterwards)
{
    // The third request has to change the shift at every call, or it would release nothing. Its
    // first call asks for 7, which is held at 2; the second finds that 2 and asks for -9, which is
    // held at -5, the value checked after the loop.
    const std::function<void()> requests[]{[&] { engine.allNotesOff(); }, [&] { engine.setFlMode(false); },
                                           [&] { engine.setFlOctaveShift(engine.getFlOctaveShift() == 2 ? -9 : 7); }};
    for (const auto& request : requests)
    {
        // Made before the keys go down: a request that stayed pending until the next block would
        // wrongly release the notes that follow.
        request();
        instrument.noteOn(40);
        instrument.noteOn(47);
        EXPECT_GT(level(), 0.1f);

        // Makes the request from another thread than the one that renders. The join puts it wholly
        // before the next render, and both held keys must then be silent.
        std::thread(request).join();
        EXPECT_EQ(level(), 0.0f);
    }
    EXPECT_EQ(engine.getFlOctaveShift(), -5);

    instrument.noteOn(40);
    instrument.render(0.1);
    // The shift is at its lower end, -5, so -6 leaves it where it is, and the held key has to
    // sound on.
    engine.setFlOctaveShift(-6);
    EXPECT_GT(level(), 0.1f) << "the shift has not changed";
}

TEST_F(Voice, TheMixersFadersAndSwitchesSilenceAChannelWithoutAClick)
{
    instrument.noteOn(36);
    // Both controls are heard at 1 and silent at 0, the mute as well as the fader.
    for (const Param control : {Param::mixerSynthLevel, Param::mixerSynthMute})
    {
        instrument.set(control, 1.0f);
        EXPECT_GT(level(), 0.1f);
        EXPECT_GT(engine.getModuleDisplayValue(Module::mixer, DisplayValue::mixerSynth), 0.1f);

        instrument.set(control, 0.0f);
        // Measured in the very 0.1 s in which the control falls, since a cut without a ramp would
        // show here as a large step.
        EXPECT_LT(test::largestStep(channelOf(instrument.render(0.1))), 0.03f);
        EXPECT_EQ(level(), 0.0f);
        // Turned up again for the next control, which could not be heard through a closed channel.
        instrument.set(control, 1.0f);
    }
}

using Setting = std::vector<std::pair<Param, float>>;

/** A note after a rest in which `moved` went from `from` to `to`, against the same note with `to` all along: their
    largest difference in any channel. The oscillators start each note at one phase, so that nothing but what was
    moved tells the two apart. */
float movedAtRest(const Setting& setting, Param moved, float from, float to,
                  const std::shared_ptr<ZOR_Sample>& sample = nullptr)
{
    const auto secondNote = [&](bool moves)
    {
        test::Instrument synth;
        if (sample != nullptr)
            synth.engine().setSample(sample, false);
        synth.set(Param::oscPhaseReset, 1.0f);
        synth.set(Param::vmoxPhaseReset, 1.0f);
        for (const auto& [control, value] : setting)
            synth.set(control, value);
        // Comes after the whole setting, because `moved` may be in there too: filterCutoff is, for
        // example, and its 0.5 must not replace `from` or `to`.
        synth.set(moved, moves ? from : to);
        synth.send(juce::MidiMessage::pitchWheel(1, 12000));

        synth.noteOn(36);
        // At 48 kHz the key is held for 0.3 s, which leaves 2.7 s of the render for the release,
        // the tail and the rest.
        synth.noteOff(36, 14400);
        synth.render(3.0);
        // Nothing is rendered between this change and the next noteOn, so the new note itself has
        // to pick the value up. The reference has had `to` since its start.
        if (moves)
            synth.set(moved, to);

        synth.noteOn(36);
        return synth.render(0.05);
    };

    const auto a = secondNote(true);
    const auto b = secondNote(false);
    float largest = 0.0f;
    for (int channel = 0; channel < a.getNumChannels(); ++channel)
        for (int i = 0; i < a.getNumSamples(); ++i)
            largest = std::max(largest, std::abs(a.getSample(channel, i) - b.getSample(channel, i)));
    return largest;
}

/** Finds the parameter that a module's own index names. */
std::optional<Param> parameterOf(Module module, int index)
{
    for (const auto& info : getParameterTable())
        if (info.module == module && info.paramInModule == index)
            return info.index;
    return std::nullopt;
}

TEST(RestingVoice, TakesEverySmoothedValueMovedMeanwhileFromTheNextNotesFirstSample)
{
    // Every path heard at once: the sampler, the synth and the v-mox, through every effect, with the wheel bent. The
    // envelopes that shape no sound end with the key.
    const Setting everything{
        {Param::pitchEnvRelease, 0.0f},    {Param::samplerEnvRelease, 0.0f},   {Param::mixerSamplerLevel, 0.6f},
        {Param::mixerVmoxLevel, 0.6f},     {Param::filterSamplerMix, 1.0f},    {Param::filterSynthMix, 1.0f},
        {Param::filterCutoff, 0.5f},       {Param::distortionOn, 1.0f},        {Param::distortionSamplerMix, 1.0f},
        {Param::distortionSynthMix, 1.0f}, {Param::compressorOn, 1.0f},        {Param::compressorSamplerMix, 1.0f},
        {Param::compressorSynthMix, 1.0f}, {Param::compressorThreshold, 0.5f}, {Param::bendRange, 0.5f}};
    struct Type
    {
        const char* name;
        float distortionType;
        float from, to;
    };
    // From and to swap places from type to type, so each parameter is moved down under two types
    // and up under the other two.
    const Type types[]{{"dark", 0.0f, 0.9f, 0.2f},
                       {"over", 0.25f, 0.2f, 0.9f},
                       {"grunge", 0.5f, 0.9f, 0.2f},
                       {"tube", 0.75f, 0.2f, 0.9f}};

    // movedAtRest does not wait for the circuit tables, so this instance waits for them once and
    // outlives the synths made below.
    test::Instrument keepsTheTables;
    keepsTheTables.processor->getLevelManager().waitForCircuitTables();
    const auto sample = std::make_shared<ZOR_Sample>(test::makeSine(55.0, 2.0), 48000.0);

    int numMoved = 0;
    // Only asked which parameters its modules smooth; the sound comes from the synths in
    // movedAtRest. A parameter that becomes smoothed is thus tested without a change here.
    const test::Instrument modules;
    for (int index = 0; index < kNumModules; ++index)
    {
        const auto module = static_cast<Module>(index);
        for (const int parameter : modules.processor->getLevelManager().getModule(module)->getSmoothedParameters())
        {
            const auto moved = parameterOf(module, parameter);
            ASSERT_TRUE(moved.has_value()) << "module " << index << ", parameter " << parameter;
            ++numMoved;
            for (const auto& type : types)
            {
                auto setting = everything;
                // Added at the end, since later entries are applied over earlier ones. When
                // distortionType is itself the moved parameter, movedAtRest overrides it once
                // more.
                setting.emplace_back(Param::distortionType, type.distortionType);
                // A circuit keeps a trace of the last note, far below what a glide leaves.
                EXPECT_LT(movedAtRest(setting, *moved, type.from, type.to, sample), 1e-3f)
                    << getParameterInfo(*moved).id << ", " << type.name;
            }
        }
    }
    // The loops would pass without testing anything if the modules listed no parameters.
    EXPECT_GT(numMoved, 30);
}

TEST(RestingVoice, KeepsNothingOfALastNoteThatEndedAtOnce)
{
    // With no release the tail is too short for a resonant ladder to stop ringing, a compressor to let go or the
    // distortion's low cut to let an offset die.
    const Setting atOnce{{Param::ampEnvRelease, 0.0f}, {Param::filterEnvRelease, 0.0f}};
    // Takes its setting by value and appends the two zero releases, so each case lists just what
    // makes its own effect audible.
    const auto with = [&](Setting more)
    {
        more.insert(more.end(), atOnce.begin(), atOnce.end());
        return more;
    };
    const struct
    {
        const char* name;
        Param moved;
        float from, to;
        Setting setting;
    } changes[]{
        {"cutoff", Param::filterCutoff, 0.9f, 0.2f, with({{Param::filterSynthMix, 1.0f}})},
        {"resonance", Param::filterResonance, 0.0f, 0.8f,
         with({{Param::filterSynthMix, 1.0f}, {Param::filterCutoff, 0.3f}})},
        {"threshold", Param::compressorThreshold, 1.0f, 0.2f,
         with({{Param::compressorOn, 1.0f}, {Param::compressorSynthMix, 1.0f}})},
        {"low cut", Param::distortionLowCut, 0.5f, 0.0f,
         with({{Param::distortionOn, 1.0f}, {Param::distortionSynthMix, 1.0f}, {Param::distortionDrive, 0.6f}})},
    };
    for (const auto& change : changes)
        EXPECT_LT(movedAtRest(change.setting, change.moved, change.from, change.to), 1e-4f) << change.name;
}

TEST_F(Voice, TheMetersFallWhileItRestsAndThePeakIsHeldUntilCleared)
{
    instrument.noteOn(36);
    // The key goes up after 0.2 s at 48 kHz, and the meters have the rest of the 20 s to fall.
    instrument.noteOff(36, 9600);
    const float peak = test::peak(channelOf(instrument.render(20.0)));

    EXPECT_LT(engine.getModuleDisplayValue(Module::mixer, DisplayValue::mixerSynth), 0.001f);
    EXPECT_LT(engine.getModuleDisplayValue(Module::output, DisplayValue::outputRmsRight), 0.001f);
    EXPECT_LT(engine.getModuleDisplayValue(Module::output, DisplayValue::outputPeakLeft), 0.001f);
    // Compared exactly: the held value has to be the largest sample itself, neither smoothed nor
    // decayed over the rest.
    EXPECT_EQ(engine.getModuleDisplayValue(Module::output, DisplayValue::outputLargestSample), peak);

    dynamic_cast<ZOR_Output&>(*engine.getModule(Module::output)).clearPeakHold();
    EXPECT_EQ(engine.getModuleDisplayValue(Module::output, DisplayValue::outputLargestSample), 0.0f);
}

TEST_F(Voice, ChangesItsDistortionTypeUnderANoteWithoutAllocating)
{
    engine.waitForCircuitTables();
    instrument.set(Param::distortionOn, 1.0f);
    instrument.set(Param::distortionSynthMix, 1.0f);
    // The block is allocated here, and the tables are awaited above, so that neither counts
    // against the watch.
    juce::AudioBuffer<float> block(2, kMaxSubBlockFrames);
    engine.noteOn(48, 0, 1.0f);

    for (const float type : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f})
    {
        instrument.set(Param::distortionType, type);
        // Starts after the parameter is set, so only the processing of the 100 blocks is counted,
        // the first of which meets the new type.
        const test::AllocationWatch watch;
        float peak = 0.0f;
        for (int i = 0; i < 100; ++i)
        {
            engine.processSubBlock(block);
            // The first 50 blocks are left out, so what still sounds of the previous type can't
            // pass for the output of the new one.
            peak = i < 50 ? 0.0f : std::max(peak, block.getMagnitude(0, kMaxSubBlockFrames));
        }
        EXPECT_EQ(watch.calls(), 0) << type;
        EXPECT_GT(peak, 0.05f) << type;
    }
}

TEST(WholeVoice, StaysFiniteForAnyParametersRateAndBlockSize)
{
    // The fixed seed repeats the same values in every run, so a failing rate and round can be
    // reproduced.
    juce::Random random(3);
    test::Instrument keepsTheTables;
    keepsTheTables.processor->getLevelManager().waitForCircuitTables();

    // A round renders 0.05 s: 400 blocks of one frame at 8 kHz, while at 32 kHz a block of 8192 is
    // longer than the 1600 frames asked for.
    for (const auto& [rate, block] :
         {std::pair{8000.0, 1}, {16000.0, 31}, {32000.0, 8192}, {44100.0, 65}, {384000.0, 512}})
    {
        test::Instrument instrument(rate, block);
        for (int round = 0; round < 20; ++round)
        {
            // Each parameter has one chance in three of being 0, one of being 1 and one of a
            // random value, so the ends of the ranges meet in many combinations.
            for (int index = 0; index < kNumParams; ++index)
                instrument.set(static_cast<Param>(index),
                               std::array{0.0f, 1.0f, random.nextFloat()}[random.nextInt(3)]);
            instrument.engine().setSwitch(EngineSwitch::vmoxSecondMode, random.nextBool());
            instrument.engine().resetAllModules();
            instrument.noteOn(random.nextInt(128));
            instrument.send(juce::MidiMessage::pitchWheel(1, random.nextInt(16384)));
            instrument.render(0.05);

            // Ahead of the output, whose last guard would hide a fault.
            const test::Signal limited(instrument.engine().getModuleOutput(Module::limiter, 0), kMaxSubBlockFrames);
            ASSERT_TRUE(test::isFinite(limited)) << rate << " Hz, round " << round;
            ASSERT_LT(instrument.engine().getModuleDisplayValue(Module::output, DisplayValue::outputLargestSample),
                      1000.0f);
        }
    }
}

class VMox : public Voice
{
protected:
    VMox()
    {
        // With the synth's fader at 0, what the tests measure is the v-mox alone. No glide means
        // that a note has its pitch from the start.
        instrument.set(Param::mixerSynthLevel, 0.0f);
        instrument.set(Param::mixerVmoxLevel, 0.5f);
        instrument.set(Param::vmoxType, 1.0f);
        instrument.set(Param::glide, 0.0f);
        engine.setSwitch(EngineSwitch::vmoxLockToSynth, true);
        engine.setSwitch(EngineSwitch::vmoxOptimisePhase, true);
    }

    // Lets the previous sound end first: 0.2 s outlast the tail of 0.1 s, so the note begins a new
    // phrase. Another 0.1 s is skipped before the pitch is measured over 0.3 s.
    double hertzOf(int note)
    {
        engine.allNotesOff();
        instrument.render(0.2);
        instrument.noteOn(note);
        instrument.render(0.1);
        return test::frequencyOf(channelOf(instrument.render(0.3)));
    }
};

TEST_F(VMox, FoldsNotesIntoOneOctaveInBothModes)
{
    for (const bool secondMode : {false, true})
    {
        engine.setSwitch(EngineSwitch::vmoxSecondMode, secondMode);
        // Notes are lowered by whole octaves: 59 at 246.94 Hz sounds at a quarter of that, 61.74,
        // and 49 comes down to the 34.65 Hz of 25, which stays where it is. For 61 the expected 0
        // stands for silence.
        for (const auto& [note, hertz] : {std::pair{59, 61.74}, {49, 34.65}, {25, 34.65}, {48, 32.7}, {61, 0.0}})
            EXPECT_NEAR(hertzOf(note), hertz, 0.05) << note << (secondMode ? ", second mode" : "");
    }

    engine.setSwitch(EngineSwitch::vmoxAboveC3, true);
    // With the switch on, a high note sounds too: 85, at 1108.7 Hz, comes out four octaves lower.
    // Its pitch class is 85 modulo 12, which is 1.
    EXPECT_NEAR(hertzOf(85), 69.3, 0.05);
    EXPECT_EQ(dynamic_cast<ZOR_VMoxOscillator&>(*engine.getModule(Module::vmox)).getPitchClass(), 1);

    engine.setVmoxMode(1);
    EXPECT_NEAR(hertzOf(48), 65.41, 0.05);

    instrument.set(Param::vmoxType, 0.0f);
    EXPECT_NEAR(hertzOf(84), 130.8, 0.05);
}

TEST_F(VMox, FadesOutAndInAroundAHighNoteInOnePhrase)
{
    engine.setSwitch(EngineSwitch::vmoxSecondMode, true);
    instrument.noteOn(43);
    const float before = level();

    // Key 43 is still down, so this note joins the running phrase, and the v-mox has to fade
    // within it instead of ending.
    instrument.noteOn(67);
    EXPECT_LT(test::largestStep(channelOf(instrument.render(0.1))), 0.02f);
    EXPECT_LT(level(), 1e-6f);

    instrument.noteOn(43);
    EXPECT_LT(test::largestStep(channelOf(instrument.render(0.1))), 0.02f);
    EXPECT_NEAR(level(), before, 0.02f);
}

TEST_F(VMox, LocksToTheSynthSoThatTheTwoNeverCancel)
{
    engine.setSwitch(EngineSwitch::vmoxSecondMode, true);
    instrument.set(Param::vmoxType, 0.0f);
    instrument.set(Param::oscOctave, 1.0f / 6); // in unison
    instrument.set(Param::mixerSynthLevel, 0.1f);
    instrument.set(Param::mixerVmoxLevel, 0.1f);
    instrument.set(Param::pitchEnvLevel, 0.0f);
    instrument.set(Param::limiterThreshold, 1.0f);
    instrument.set(Param::oscPhaseReset, 0.0f);

    // The synth runs on between notes, so each note finds it at another phase.
    std::vector<float> levels;
    for (const bool optimised : {true, false, true, false})
    {
        engine.setSwitch(EngineSwitch::vmoxOptimisePhase, optimised);
        instrument.noteOn(79);
        levels.push_back(level(2.0));
        instrument.noteOff(79);
        // Longer than the tail, so that the next round starts a new sound.
        instrument.render(0.2);
    }
    const auto [lowest, highest] = std::ranges::minmax(levels);
    EXPECT_GT(lowest, 0.95f * highest);
}
} // namespace
