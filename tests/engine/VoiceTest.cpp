#include "dsp/Output.h"
#include "dsp/VMoxOscillator.h"
#include "support/AllocationWatch.h"
#include "support/Instrument.h"

#include <gtest/gtest.h>

namespace
{
using test::channelOf;

class Voice : public testing::Test, private ZOR_MessageListener
{
protected:
    Voice()
    {
        events.reserve(16);
        instrument.set(Param::ampEnvRelease, 0.0f);
        instrument.set(Param::filterEnvRelease, 0.0f);
    }

    void messageReceived(const ZOR_Message& message) override
    {
        if (message.type == MessageType::soundStarted)
            events.push_back(message.values[0]);
        else if (message.type == MessageType::soundStopped)
            events.push_back(kStopped);
    }

    float level(double seconds = 0.3)
    {
        instrument.render(seconds);
        return test::rms(channelOf(instrument.render(0.1)));
    }

    static constexpr int kStopped = -100;
    test::Instrument instrument;
    ZOR_LevelManager_Tesmo& engine = instrument.processor->getLevelManager();
    std::vector<int> events;
    MessageSubscription subscription{engine, *this, Delivery::synchronous};
};

TEST_F(Voice, AnnouncesItsSoundAndRestsAfterATailOfATenthOfASecond)
{
    juce::AudioBuffer<float> block(2, 48);
    EXPECT_FALSE(engine.processSubBlock(block));

    engine.noteOn(48, 0, 1.0f);
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(engine.processSubBlock(block));
    EXPECT_EQ(events, std::vector{48});

    engine.noteOff(48, 0);
    while (events.size() < 2)
        ASSERT_TRUE(engine.processSubBlock(block));

    int tailFrames = 48;
    while (engine.processSubBlock(block))
        tailFrames += 48;
    EXPECT_EQ(tailFrames, 4800);
    EXPECT_EQ(events, (std::vector{48, kStopped}));
    EXPECT_EQ(test::peak(channelOf(block)), 0.0f);
}

TEST_F(Voice, ReleasesItsKeysOnRequestButNeverOnePlayedAfterwards)
{
    const std::function<void()> requests[]{[&] { engine.allNotesOff(); }, [&] { engine.setFlMode(false); },
                                           [&] { engine.setFlOctaveShift(engine.getFlOctaveShift() == 2 ? -9 : 7); }};
    for (const auto& request : requests)
    {
        request();
        instrument.noteOn(40);
        instrument.noteOn(47);
        EXPECT_GT(level(), 0.1f);

        std::thread(request).join();
        EXPECT_EQ(level(), 0.0f);
    }
    EXPECT_EQ(engine.getFlOctaveShift(), -5);

    instrument.noteOn(40);
    instrument.render(0.1);
    engine.setFlOctaveShift(-6);
    EXPECT_GT(level(), 0.1f) << "the shift has not changed";
}

TEST_F(Voice, TheMixersFadersAndSwitchesSilenceAChannelWithoutAClick)
{
    instrument.noteOn(36);
    for (const Param control : {Param::mixerSynthLevel, Param::mixerSynthMute})
    {
        instrument.set(control, 1.0f);
        EXPECT_GT(level(), 0.1f);
        EXPECT_GT(engine.getModuleDisplayValue(Module::mixer, DisplayValue::mixerSynth), 0.1f);

        instrument.set(control, 0.0f);
        EXPECT_LT(test::largestStep(channelOf(instrument.render(0.1))), 0.03f);
        EXPECT_EQ(level(), 0.0f);
        instrument.set(control, 1.0f);
    }
}

TEST(RestingVoice, TakesALevelChangedMeanwhileFromTheNextNotesFirstFrame)
{
    struct Change
    {
        const char* name;
        Param control;
        float from, to;
        std::vector<std::pair<Param, float>> setting;
    };
    // "Dark" leaves an offset that its low cut lets die only slowly; a higher cut ends it within the tail.
    const std::vector<std::pair<Param, float>> distorted{{Param::distortionOn, 1.0f}, {Param::distortionLowCut, 0.3f}};
    auto distortedAndWet = distorted;
    distortedAndWet.emplace_back(Param::distortionSynthMix, 1.0f);
    const std::vector<std::pair<Param, float>> compressing{{Param::compressorOn, 1.0f},
                                                           {Param::compressorThreshold, 0.3f}};

    const std::vector<Change> changes{
        {"the synth's fader", Param::mixerSynthLevel, 0.78f, 0.0f, {}},
        {"the synth's switch", Param::mixerSynthMute, 1.0f, 0.0f, {}},
        {"the output level", Param::outputLevel, 0.78f, 0.0f, {}},
        {"the envelope's level", Param::ampEnvLevel, 1.0f, 0.2f, {}},
        {"the filter's mix", Param::filterSynthMix, 1.0f, 0.0f, {{Param::filterCutoff, 0.1f}}},
        {"the distortion's volume", Param::distortionOutput, 0.78f, 0.3f, distortedAndWet},
        {"the distortion's mix", Param::distortionSynthMix, 0.0f, 1.0f, distorted},
        {"the compressor's mix", Param::compressorSynthMix, 0.0f, 1.0f, compressing},
        {"the limiter's threshold", Param::limiterThreshold, 0.78f, 0.3f, {}},
        {"the widener", Param::limiterWidth, 1.0f, 0.0f, {}},
    };

    // One instrument has the new value all along; the other is moved to it while it rests.
    const auto secondNote = [](const Change& change, bool moves)
    {
        test::Instrument synth;
        synth.set(Param::ampEnvRelease, 0.0f);
        synth.set(Param::filterEnvRelease, 0.0f);
        for (const auto& [control, value] : change.setting)
            synth.set(control, value);
        synth.set(change.control, moves ? change.from : change.to);

        synth.noteOn(36);
        synth.noteOff(36, 14400);
        const auto rest = synth.render(1.0);
        EXPECT_EQ(test::peak(channelOf(rest).last(24000)), 0.0f) << change.name;
        if (moves)
            synth.set(change.control, change.to);

        synth.noteOn(36);
        return synth.render(0.05);
    };

    for (const auto& change : changes)
    {
        const auto moved = secondNote(change, true);
        const auto steady = secondNote(change, false);
        float largestDifference = 0.0f;
        for (int channel = 0; channel < moved.getNumChannels(); ++channel)
            for (int i = 0; i < moved.getNumSamples(); ++i)
                largestDifference =
                    std::max(largestDifference, std::abs(moved.getSample(channel, i) - steady.getSample(channel, i)));
        EXPECT_LT(largestDifference, 1e-4f) << change.name;
    }
}

TEST_F(Voice, TheMetersFallWhileItRestsAndThePeakIsHeldUntilCleared)
{
    instrument.noteOn(36);
    instrument.noteOff(36, 9600);
    const float peak = test::peak(channelOf(instrument.render(20.0)));

    EXPECT_LT(engine.getModuleDisplayValue(Module::mixer, DisplayValue::mixerSynth), 0.001f);
    EXPECT_LT(engine.getModuleDisplayValue(Module::output, DisplayValue::outputRmsRight), 0.001f);
    EXPECT_LT(engine.getModuleDisplayValue(Module::output, DisplayValue::outputPeakLeft), 0.001f);
    EXPECT_EQ(engine.getModuleDisplayValue(Module::output, DisplayValue::outputLargestSample), peak);

    dynamic_cast<ZOR_Output&>(*engine.getModule(Module::output)).clearPeakHold();
    EXPECT_EQ(engine.getModuleDisplayValue(Module::output, DisplayValue::outputLargestSample), 0.0f);
}

TEST_F(Voice, ChangesItsDistortionTypeUnderANoteWithoutAllocating)
{
    engine.waitForCircuitTables();
    instrument.set(Param::distortionOn, 1.0f);
    instrument.set(Param::distortionSynthMix, 1.0f);
    juce::AudioBuffer<float> block(2, kMaxSubBlockFrames);
    engine.noteOn(48, 0, 1.0f);

    for (const float type : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f})
    {
        instrument.set(Param::distortionType, type);
        const test::AllocationWatch watch;
        float peak = 0.0f;
        for (int i = 0; i < 100; ++i)
        {
            engine.processSubBlock(block);
            peak = i < 50 ? 0.0f : std::max(peak, block.getMagnitude(0, kMaxSubBlockFrames));
        }
        EXPECT_EQ(watch.calls(), 0) << type;
        EXPECT_GT(peak, 0.05f) << type;
    }
}

TEST(WholeVoice, StaysFiniteForAnyParametersRateAndBlockSize)
{
    juce::Random random(3);
    test::Instrument keepsTheTables;
    keepsTheTables.processor->getLevelManager().waitForCircuitTables();

    for (const auto& [rate, block] :
         {std::pair{8000.0, 1}, {16000.0, 31}, {32000.0, 8192}, {44100.0, 65}, {384000.0, 512}})
    {
        test::Instrument instrument(rate, block);
        for (int round = 0; round < 20; ++round)
        {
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
        instrument.set(Param::mixerSynthLevel, 0.0f);
        instrument.set(Param::mixerVmoxLevel, 0.5f);
        instrument.set(Param::vmoxType, 1.0f);
        instrument.set(Param::glide, 0.0f);
        engine.setSwitch(EngineSwitch::vmoxLockToSynth, true);
        engine.setSwitch(EngineSwitch::vmoxOptimisePhase, true);
    }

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
        for (const auto& [note, hertz] : {std::pair{59, 61.74}, {49, 34.65}, {25, 34.65}, {48, 32.7}, {61, 0.0}})
            EXPECT_NEAR(hertzOf(note), hertz, 0.05) << note << (secondMode ? ", second mode" : "");
    }

    engine.setSwitch(EngineSwitch::vmoxAboveC3, true);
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
        instrument.render(0.2);
    }
    const auto [lowest, highest] = std::ranges::minmax(levels);
    EXPECT_GT(lowest, 0.95f * highest);
}
} // namespace
