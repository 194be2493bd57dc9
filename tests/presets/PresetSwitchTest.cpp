/*
 * Switches presets while audio runs and checks that the change is faded, loses no event and
 * allocates nothing while a block is processed. The tests mostly play blocks themselves through
 * play(), and playUntil() alternates one block with one look at a condition, because a switch
 * under running audio waits for a fade-out before it loads. LoadHold freezes a load halfway, and
 * the last test plays from a second thread instead. Allocations counted in play() add up until
 * TearDown() demands zero.
 */
#include "library/SampleManager.h"
#include "params/ChoiceNames.h"
#include "support/AllocationWatch.h"
#include "support/Instrument.h"
#include "support/Presets.h"
#include "support/Sandbox.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
constexpr int kBlock = 256;
constexpr int kNote = 45;

/** Stops the worker in the middle of each load until the test lets it go on. */
class LoadHold : private ZOR_MessageListener
{
public:
    // Delivery is synchronous so that messageReceived() runs on the thread that loads and can
    // block it.
    explicit LoadHold(ZOR_PresetManager& presets) : subscription(presets, *this, Delivery::synchronous) {}
    // A test that ends early must still let the worker go, and before subscription is destroyed.
    ~LoadHold() override { release(); }

    void release() { holding = false; }

    std::atomic<bool> reached{false};

private:
    void messageReceived(const ZOR_Message&) override
    {
        reached = true;
        while (holding)
            std::this_thread::yield();
    }

    std::atomic<bool> holding{true};
    // Declared last: both flags exist before a message can arrive, and the subscription ends
    // before they do.
    MessageSubscription subscription;
};

class PresetSwitch : public testing::Test
{
protected:
    PresetSwitch()
    {
        for (const auto* name : {"A", "B", "C"})
            test::writePreset("Subs", name,
                              test::parameterXml(Param::ampEnvRelease, "0.1") +
                                  test::parameterXml(Param::outputLevel, "0.5"));
        // The files were written after the processor had made its list. Default stays current
        // until a test asks for a row, with A, B and C as rows 0 to 2.
        presets.scanPresets();
        synth.set(Param::ampEnvRelease, 0.1f);
    }

    /** One block, which must not touch the allocator. */
    test::Signal play(std::optional<juce::MidiMessage> event = {})
    {
        juce::MidiBuffer midi;
        if (event)
            midi.addEvent(*event, 0);

        // The watch starts once the event is in the buffer, since adding it may allocate.
        const test::AllocationWatch watch;
        synth.processBlock(block, midi);
        allocations += watch.calls();
        return test::channelOf(block);
    }

    void playUntil(const std::function<bool()>& condition)
    {
        ASSERT_TRUE(test::pumpUntil(
            [&]
            {
                play();
                return condition();
            }));
    }

    void finishSwitch()
    {
        playUntil([&] { return !presets.getSwitch().isBusy(); });
    }

    /** A key that the engine still takes for held would sound again once a later note ends. */
    void expectNoKeyHeld()
    {
        // A different key is played for 4800 frames, a tenth of a second, and the end of the two
        // seconds has to be silent. The first check makes sure that the engine sounds at all.
        synth.noteOn(kNote + 1);
        synth.noteOff(kNote + 1, 4800);
        const auto audio = synth.render(2.0);
        EXPECT_GT(test::peak(test::channelOf(audio)), 0.01f);
        EXPECT_LT(test::peak(test::channelOf(audio).last(4800)), 1.0e-4f);
    }

    void TearDown() override { EXPECT_EQ(allocations, 0); }

    test::Instrument synth{48000.0, kBlock};
    ZOR_PresetManager& presets = synth.processor->getPresetManager();
    juce::AudioBuffer<float> block{2, kBlock};
    int allocations = 0;
};

TEST_F(PresetSwitch, ANoteOffAndARequestThatComeDuringALoadAreNotLost)
{
    play(juce::MidiMessage::noteOn(1, kNote, 1.0f));
    LoadHold hold(presets);
    presets.requestPreset(0);
    playUntil([&] { return hold.reached.load(); });

    // The key goes up inside a block that is silent for the load; its note-off has to be taken in
    // all the same.
    EXPECT_EQ(test::peak(play(juce::MidiMessage::noteOff(1, kNote))), 0.0f);
    // Of the requests that come during a load the latest counts, so C has to be current at the
    // end.
    presets.requestPreset(1);
    presets.requestPreset(2);
    hold.release();
    finishSwitch();

    EXPECT_EQ(presets.getCurrentPreset().name, "C");
    expectNoKeyHeld();
}

TEST_F(PresetSwitch, ALoadOnTheMessageThreadOvertakesARequestThatWaits)
{
    play();
    // No block is played between the request and the direct load, so A is still waiting for its
    // fade and must not come in afterwards.
    presets.requestPreset(0);
    presets.loadDefaultPreset();
    finishSwitch();
    EXPECT_EQ(presets.getCurrentPreset().name, "Default");
}

TEST_F(PresetSwitch, AFileThatHasGoneLeavesThePresetAndTheSoundGoesOn)
{
    play();
    ASSERT_TRUE(presets.getFilteredPreset(0)->file.deleteFile());
    presets.requestPreset(0);
    finishSwitch();

    EXPECT_EQ(presets.getCurrentPreset().name, "Default");
    expectNoKeyHeld();
}

TEST_F(PresetSwitch, LoadsWhenTheDeviceHasStoppedOrDied)
{
    for (const int row : {0, 1})
    {
        play();
        // Row 0 covers a device that was stopped properly, row 1 one that just sends no more
        // blocks. Nothing plays while the test waits, so the load cannot count on a fade.
        if (row == 0)
            synth.processor->releaseResources();

        presets.requestPreset(row);
        EXPECT_TRUE(test::pumpUntil([&] { return presets.getCurrentPresetIndex() == row; }));
    }
}

TEST_F(PresetSwitch, TheFirstNoteAfterASwitchIsHeardAtItsOwnLevelFromItsFirstSample)
{
    presets.requestPreset(0);
    finishSwitch();
    ASSERT_EQ(presets.getCurrentPreset().name, "A");

    // Past the switch's faded first block. The oscillator starts every note at one phase, so that two plays of the
    // note can be held side by side.
    play();
    synth.set(Param::oscPhaseReset, 1.0f);

    // Two blocks hold the look-ahead and the first 5 ms heard after it.
    const auto firstBlocksOfNote = [&]
    {
        std::vector<float> heard;
        std::ranges::copy(play(juce::MidiMessage::noteOn(1, kNote, 1.0f)), std::back_inserter(heard));
        std::ranges::copy(play(), std::back_inserter(heard));
        play(juce::MidiMessage::noteOff(1, kNote));
        // 48000 / 256 gives 187 blocks, just under a second, in which the note dies away before
        // the next take.
        for (int i = 0; i < 48000 / kBlock; ++i)
            play();
        return heard;
    };
    const auto first = firstBlocksOfNote();
    const auto again = firstBlocksOfNote();

    EXPECT_GT(test::peak(again), 0.01f);
    float largestDifference = 0.0f;
    for (size_t i = 0; i < first.size(); ++i)
        largestDifference = std::max(largestDifference, std::abs(first[i] - again[i]));
    EXPECT_LT(largestDifference, 1e-4f);
}

TEST_F(PresetSwitch, AKeyHeldThroughEveryDistortionTypeHearsNothingOfTheCircuitsAfterTheFade)
{
    // A switch silences the held note, so whatever follows the fade-in is what the modules kept of the last preset.
    constexpr float kSilence = 1e-5f;
    constexpr int kBlocksAfter = 48000 / kBlock;
    synth.processor->getLevelManager().waitForCircuitTables();

    // Every type but the last, "None".
    const auto types = std::span(kDistortionTypeNames).first(kDistortionTypeNames.size() - 1);
    presets.loadDefaultPreset();
    ASSERT_TRUE(presets.savePreset("Sine", "Drives"));
    for (const auto* type : types)
    {
        presets.loadDefaultPreset();
        synth.set(Param::distortionOn, 1.0f);
        // The place in the name table is the parameter's real value: the third name gives 2, which
        // is then scaled to the range 0 to 1.
        const auto index =
            static_cast<float>(std::ranges::find(kDistortionTypeNames, type) - kDistortionTypeNames.begin());
        synth.set(Param::distortionType, synth.parameter(Param::distortionType).convertTo0to1(index));
        synth.set(Param::distortionDrive, 0.8f);
        synth.set(Param::distortionSamplerMix, 1.0f);
        synth.set(Param::distortionSynthMix, 1.0f);
        synth.set(Param::mixerSynthLevel, 1.0f);
        ASSERT_TRUE(presets.savePreset(type, "Drives"));
    }
    const auto rows = test::listedPresets(presets);
    const auto rowOf = [&](const std::string& name)
    { return static_cast<int>(std::ranges::find(rows, "Drives/" + name) - rows.begin()); };

    // What is heard once the switch has loaded: its fade-in block and a second after it.
    const auto switchTo = [&](const std::string& name)
    {
        presets.requestPreset(rowOf(name));
        finishSwitch();
        std::vector<float> heard;
        for (int i = 0; i < kBlocksAfter; ++i)
            std::ranges::copy(play(), std::back_inserter(heard));
        return heard;
    };

    for (const std::string type : types)
    {
        switchTo(type);
        play(juce::MidiMessage::noteOn(1, kNote, 1.0f));
        for (int i = 0; i < kBlocksAfter / 2; ++i)
            ASSERT_GT(test::peak(play()), 0.01f) << type;

        // Away from the type, back to it and away again: the way back shows what its own modules
        // kept from the note.
        for (const auto& next : {std::string("Sine"), type, std::string("Sine")})
        {
            const auto heard = switchTo(next);
            EXPECT_LT(test::peak(heard), kSilence) << type << " to " << next;
            EXPECT_LT(test::largestStep(heard), kSilence) << type << " to " << next;
        }
        play(juce::MidiMessage::noteOff(1, kNote));
    }
}

TEST_F(PresetSwitch, AThousandSwitchesWhileNotesPlayAreEachFadedOutAndIn)
{
    // A steady preview, louder than the notes, lies under them: only a fade can bring the output near zero.
    constexpr int kSwitches = 1000;
    constexpr double kPreviewSeconds = 20.0;
    juce::AudioBuffer<float> steady(1, static_cast<int>(kPreviewSeconds * 8000));
    juce::FloatVectorOperations::fill(steady.getWritePointer(0), 0.9f, steady.getNumSamples());
    const auto steadyFile = test::writeWav(test::scratchFile("steady.wav"), steady, 8000.0);
    const auto keepPreviewGoing = [&]
    {
        // Starts over past 10 of the 20 seconds, so that the preview does not run out during a
        // switch.
        if (!synth.engine().isPreviewPlaying() || synth.engine().getPreviewPosition() > kPreviewSeconds / 2)
            synth.engine().previewSampleFile(steadyFile, kPreviewSeconds);
    };
    ASSERT_TRUE(presets.loadPresetFromFile(presets.getFilteredPreset(0)->file));

    // Every third preset brings a sample with it.
    const auto sine = test::writeWav(test::scratchFile("sine.wav"), test::makeSine(220.0, 0.02));
    ASSERT_TRUE(synth.engine().setSample(synth.engine().addSampleFiles({sine.getFullPathName()}, true).at(0), false));
    synth.set(Param::mixerSamplerLevel, 0.5f);
    ASSERT_TRUE(presets.savePreset("A", "Subs"));

    keepPreviewGoing();
    float lastSample = play().back();

    std::atomic<int> fadeIns{0};
    int cuts = 0;
    std::jthread device(
        [&](const std::stop_token& stop)
        {
            juce::Random random(1);
            std::optional<int> held;
            // After a stop the loop runs on until the held key is released.
            while (!stop.stop_requested() || held)
            {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                // In its last second the preview could end and look like a cut, so no block is
                // played until the main thread starts it again.
                if (!stop.stop_requested() && synth.engine().getPreviewPosition() > kPreviewSeconds - 1)
                    continue;

                std::optional<juce::MidiMessage> event;
                if (random.nextInt(3) == 0)
                {
                    event = held ? juce::MidiMessage::noteOff(1, *held)
                                 : juce::MidiMessage::noteOn(1, 30 + random.nextInt(12), 1.0f);
                    held = held ? std::nullopt : std::optional(event->getNoteNumber());
                }

                const auto audio = play(event);
                const bool startsSilent = audio.front() == 0.0f;
                // The bound is 2 / 256, about 0.008, as the last sample of a fade-out need not be
                // exactly zero. A cut is a block that starts silent after sound, or with sound
                // after silence.
                const bool followsSilence = std::abs(lastSample) < 2.0f / kBlock;
                cuts += startsSilent != followsSilence;
                fadeIns += startsSilent && test::peak(audio) > 0.0f;
                lastSample = audio.back();
            }
        });

    for (int count = 1; count <= kSwitches; ++count)
    {
        presets.requestNextPreset();
        presets.scanPresets();
        synth.processor->getSampleManager().reloadSamples();
        ASSERT_TRUE(test::pumpUntil(
            [&]
            {
                keepPreviewGoing();
                // Waiting for the fade-in too keeps two switches from sharing one fade, which
                // would make the count fall short.
                return !presets.getSwitch().isBusy() && fadeIns >= count;
            }));
        // Counting from row 0, switch 1 gives row 1 and switch 3 is back at row 0, the one preset
        // saved with a sample.
        ASSERT_EQ(presets.getCurrentPresetIndex(), count % 3);
        ASSERT_EQ(synth.engine().hasSample(), count % 3 == 0);
    }
    // Assigning an empty jthread asks the thread to stop and joins it, so cuts and allocations can
    // be read from here on.
    device = {};

    EXPECT_EQ(fadeIns, kSwitches);
    EXPECT_EQ(cuts, 0);
    EXPECT_FALSE(synth.processor->isSuspended());
    // A preview still playing would fill the stretch that expectNoKeyHeld() wants silent.
    synth.engine().stopPreview();
    expectNoKeyHeld();
}
} // namespace
