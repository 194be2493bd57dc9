/*
 * Plays notes through the whole processor and measures the pitch, level and smoothness of what
 * comes out. Most tests render on the test's own thread, and Heard takes a settled measurement;
 * where the message thread and the audio have to run side by side, Device plays blocks on a thread
 * of its own. Its heard buffer is unguarded, so the tests call stop() before they read it.
 */
#include "dsp/blocks/Delay.h"
#include "support/AllocationWatch.h"
#include "support/Instrument.h"
#include "support/Sandbox.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
/** Renders half a second and measures the settled second half. */
struct Heard
{
    // Measuring moves the instrument on by 24000 frames, of which the first 12000 are skipped; a
    // held key goes on sounding into the next measurement.
    explicit Heard(test::Instrument& instrument)
    {
        const auto audio = instrument.render(0.5);
        const auto settled = test::channelOf(audio).subspan(12000);
        hertz = test::frequencyOf(settled);
        level = test::rms(settled);
    }

    double hertz;
    float level;
};

/** Plays blocks on a thread of its own, as a device does, and keeps the left channel of what it played. */
class Device
{
public:
    static constexpr int kBlock = 512;

    explicit Device(test::Instrument& played) : instrument(played) { start(); }

    // Needs a stopped device: the new thread runs before the assignment joins an old one, and both
    // would then write to heard. New sound is added after what was heard before.
    void start()
    {
        thread = std::jthread(
            [this](const std::stop_token& stop)
            {
                juce::AudioBuffer<float> block(2, kBlock);
                juce::MidiBuffer none;
                while (!stop.stop_requested())
                {
                    instrument.processBlock(block, none);
                    const auto left = test::channelOf(block);
                    heard.insert(heard.end(), left.begin(), left.end());
                    ++blocks;
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
                }
            });
    }

    // Returns after the thread has been joined, so no block is under way and heard may be read.
    void stop() { thread = {}; }

    /** Waits until a few more blocks have been played. */
    void playOn()
    {
        const int from = blocks;
        ASSERT_TRUE(test::pumpUntil([&] { return blocks >= from + 4; }));
    }

    std::vector<float> heard;

private:
    test::Instrument& instrument;
    std::atomic<int> blocks{0};
    // Declared last so that it is joined before heard and blocks are destroyed.
    std::jthread thread;
};

TEST(Processor, AResetAndADeviceChangeUnderANoteFadeItOutAsAPresetSwitchDoes)
{
    // The largest step of all that is heard from a held note on, through the interruption.
    const auto largestStep = [](const std::function<void(test::Instrument&, Device&)>& interrupt)
    {
        test::Instrument synth(48000.0, Device::kBlock);
        // This key is never released, so the silence at the end has to come from the interruption.
        synth.noteOn(45);
        synth.render(0.5);
        Device device(synth);
        device.playOn();
        interrupt(synth, device);
        device.playOn();
        device.stop();
        EXPECT_LT(test::peak(std::span(device.heard).last(Device::kBlock)), 1e-4f) << "the note goes on";
        return test::largestStep(device.heard);
    };

    const float presetSwitch = largestStep(
        [](test::Instrument& synth, Device&)
        {
            auto& presets = synth.processor->getPresetManager();
            ASSERT_TRUE(presets.savePreset("Sine", "Subs"));
            ASSERT_TRUE(presets.savePreset("Sine 2", "Subs"));
            // Both presets hold the same sound. Saving made one of them current, and a request for
            // the current row would load nothing, so the other row is asked for.
            presets.requestPreset(presets.getCurrentPresetIndex() == 0 ? 1 : 0);
            ASSERT_TRUE(test::pumpUntil([&] { return !presets.getSwitch().isBusy(); }));
        });
    const float reset = largestStep(
        [](test::Instrument& synth, Device&)
        {
            bool faded = false;
            synth.processor->fadeOutForGood([&] { faded = true; });
            ASSERT_TRUE(test::pumpUntil([&] { return faded; }));
        });
    const float deviceChange = largestStep(
        [](test::Instrument& synth, Device& device)
        {
            bool changed = false;
            synth.processor->pauseForDeviceChange(2,
                                                  [&]
                                                  {
                                                      // The device has to stop first: no block may run
                                                      // while the processor is released and prepared at
                                                      // the new rate.
                                                      device.stop();
                                                      synth.processor->releaseResources();
                                                      synth.processor->prepareToPlay(44100.0, Device::kBlock);
                                                      device.start();
                                                      changed = true;
                                                  });
            ASSERT_TRUE(test::pumpUntil([&] { return changed; }));
        });

    // The switch sets the scale for the other two, so it must have been heard. With a largest step
    // of 0.02 they may reach 0.022.
    EXPECT_GT(presetSwitch, 0.0f);
    EXPECT_LE(reset, 1.1f * presetSwitch);
    EXPECT_LE(deviceChange, 1.1f * presetSwitch);
}

TEST(Processor, AResetWaitsForItsFadeWithoutHoldingUpTheMessageThread)
{
    for (const bool deviceDies : {false, true})
    {
        SCOPED_TRACE(deviceDies ? "the device dies" : "the device plays on");
        test::Instrument synth(48000.0, Device::kBlock);
        synth.noteOn(45);
        synth.render(0.5);
        Device device(synth);
        device.playOn();
        if (deviceDies)
            device.stop();

        bool faded = false;
        synth.processor->fadeOutForGood([&] { faded = true; });
        EXPECT_FALSE(faded);
        bool answered = false;
        // Posted after the reset was asked for; a reset that blocked the message thread would hold
        // this back.
        juce::MessageManager::callAsync([&] { answered = true; });
        ASSERT_TRUE(test::pumpUntil([&] { return answered; })) << "the message thread answers meanwhile";
        ASSERT_TRUE(test::pumpUntil([&] { return faded; }));
        // With the device dead no block can finish the fade, so the callback came without one.
        // Once it plays again, it must still be silent.
        if (deviceDies)
            device.start();
        device.playOn();
        device.stop();
        EXPECT_LT(test::peak(std::span(device.heard).last(Device::kBlock)), 1e-4f) << "the silence lasts";
    }
}

TEST(Processor, NotesTheWheelAndTheSequencerShiftSetThePitch)
{
    test::Instrument instrument;
    instrument.set(Param::glide, 0.0f);
    instrument.noteOn(57);
    const double plain = Heard(instrument).hertz;
    // The remainder drops whole octaves: 110 Hz gives -1, which becomes 0. The tolerance of 0.002
    // octaves is 2.4 cents.
    EXPECT_NEAR(std::remainder(std::log2(plain / 220.0), 1.0), 0.0, 0.002) << "an A, in whichever octave";

    instrument.parameter(Param::bendRange).setRealValue(12.0f);
    // The top of the wheel, 16383, bends up by practically the full 12 semitones and so doubles
    // the pitch. It comes on channel 16 and is centred again on channel 1, so the channels share
    // one wheel.
    instrument.send(juce::MidiMessage::pitchWheel(16, 16383));
    EXPECT_NEAR(Heard(instrument).hertz, 2.0 * plain, 0.01 * plain);

    instrument.send(juce::MidiMessage::pitchWheel(1, 8192));
    instrument.settings().set(Setting::flMode, true);
    // With this setting key 93 sounds three octaves lower, as key 57.
    instrument.noteOn(57 + 36);
    EXPECT_NEAR(Heard(instrument).hertz, plain, 0.01 * plain);

    instrument.noteOn(57 + 36, 0, 0);
    instrument.render(5.0);
    EXPECT_EQ(Heard(instrument).level, 0.0f) << "velocity 0 releases";
}

TEST(Processor, AWheelThatSpringsBackWhileProcessingIsSuspendedLeavesNoBend)
{
    test::Instrument synth;
    synth.send(juce::MidiMessage::pitchWheel(1, 10000));
    synth.render(0.1);

    synth.processor->suspendProcessing(true);
    // This arrives while processing is suspended and has to count all the same. If it were lost, a
    // bend of 1808 / 8192, about 0.22 of the range, would stay.
    synth.send(juce::MidiMessage::pitchWheel(1, 8192));
    synth.render(0.1);
    synth.processor->suspendProcessing(false);

    synth.noteOn(45);
    EXPECT_NEAR(test::frequencyOf(test::channelOf(synth.render(1.0)).subspan(24000)), 110.0, 0.1);
}

TEST(Processor, VelocityCountsOnlyWhenItsSettingIsOn)
{
    const auto levelAt = [](juce::uint8 velocity, bool enabled)
    {
        test::Instrument instrument;
        instrument.settings().set(Setting::velocity, enabled);
        instrument.noteOn(57, 0, velocity);
        return Heard(instrument).level;
    };
    const float full = levelAt(127, true);
    // Level is proportional to velocity: 64 gives 64 / 127, about half. With the setting off it is
    // as loud as 127.
    EXPECT_NEAR(levelAt(64, true), full * 64.0f / 127.0f, 0.01f * full);
    EXPECT_NEAR(levelAt(64, false), full, 0.01f * full);
}

TEST(Processor, TheFirstNoteAfterAResetIsHeardAtItsOwnLevelFromItsFirstSample)
{
    // A reset of the modules, as a preset switch makes under its faded blocks, leaves nothing for the output level to
    // bring in: the next note is as loud from its first sample as the same note later. When audio starts, the level
    // still comes in from silence, as the renders have it. The oscillator starts every note at one phase, so that two
    // plays of the note can be held side by side.
    constexpr int kStart = 2400;
    constexpr int kHeard = 480; // the look-ahead, and the first 5 ms heard after it
    const auto firstAfterStart = [](bool resets)
    {
        test::Instrument synth;
        synth.set(Param::oscPhaseReset, 1.0f);
        synth.set(Param::outputLevel, 0.6f);
        if (resets)
        {
            synth.noteOn(48);
            synth.noteOff(48, 4800);
            synth.render(0.5);
            synth.engine().resetAllModules();
        }

        synth.noteOn(36, kStart);
        synth.noteOff(36, kStart + 24000);
        // Three seconds let the note, released after half a second, die away, so that the second
        // take starts from rest at the same frame.
        const auto firstAudio = synth.render(3.0);
        synth.noteOn(36, kStart);
        const auto againAudio = synth.render(0.1);
        const auto first = test::channelOf(firstAudio).subspan(kStart, kHeard);
        const auto again = test::channelOf(againAudio).subspan(kStart, kHeard);

        EXPECT_GT(test::peak(again), 0.01f);
        float largestDifference = 0.0f;
        for (size_t i = 0; i < first.size(); ++i)
            largestDifference = std::max(largestDifference, std::abs(first[i] - again[i]));
        return largestDifference;
    };
    EXPECT_LT(firstAfterStart(true), 1e-4f);
    // The counterpart shows that the comparison can see a level that is still coming in 2400
    // frames after the start.
    EXPECT_GT(firstAfterStart(false), 0.01f);
}

TEST(Processor, ANoteIsAtItsOwnVelocityFromItsFirstSampleAndTheChangeHasNoEdge)
{
    // A note is heard after the limiter's look-ahead; the five milliseconds from there are measured.
    constexpr double kRate = 48000.0;
    const auto heardFrom = static_cast<size_t>(zor::delayInFrames(zor::kLookaheadSeconds, kRate));
    const auto firstFive = static_cast<size_t>(0.005 * kRate);
    constexpr std::array<juce::uint8, 3> kVelocities{127, 20, 127};

    struct Playing
    {
        const char* name;
        bool legato;
        double gap; ///< from one note to the next: after its key is released, or under legato with the key still down
    };
    for (const auto& [name, legato, gap] :
         {Playing{"after the voice has come to rest", false, 4.0},
          Playing{"while the last note still sounds", false, 0.2}, Playing{"legato", true, 0.2}})
    {
        SCOPED_TRACE(name);
        struct Heard
        {
            std::vector<float> sound;
            std::vector<size_t> noteStarts;
        };
        // Plays the same phrase with velocity on or off. The run without it is the reference, so
        // dividing the two leaves the velocity's share alone.
        const auto play = [&](bool velocityOn)
        {
            test::Instrument instrument(kRate);
            instrument.settings().set(Setting::velocity, velocityOn);
            instrument.set(Param::legatoOn, legato ? 1.0f : 0.0f);
            Heard heard;
            const auto keep = [&](const juce::AudioBuffer<float>& audio)
            {
                const auto signal = test::channelOf(audio);
                heard.sound.insert(heard.sound.end(), signal.begin(), signal.end());
            };

            constexpr int kOnset = 100;
            // Keys alternate 45, 52, 45, so that neighbours under legato are different keys.
            const auto noteOf = [](size_t index) { return 45 + 7 * static_cast<int>(index % 2); };
            for (size_t i = 0; i < kVelocities.size(); ++i)
            {
                heard.noteStarts.push_back(heard.sound.size() + kOnset);
                instrument.noteOn(noteOf(i), kOnset, kVelocities[i]);
                // The old key goes up one frame after the new one is down, so the two overlap.
                if (legato && i > 0)
                    instrument.noteOff(noteOf(i - 1), kOnset + 1);
                keep(instrument.render(0.3));
                if (!legato)
                    instrument.noteOff(noteOf(i));
                keep(instrument.render(gap));
            }
            return heard;
        };

        const auto withVelocity = play(true);
        const auto without = play(false);
        ASSERT_EQ(withVelocity.sound.size(), without.sound.size());

        for (size_t i = 0; i < kVelocities.size(); ++i)
        {
            const auto from = withVelocity.noteStarts[i] + heardFrom;
            // Velocity 20 has to give 20 / 127, about 0.157, within the first 240 frames that are
            // heard.
            const float level = test::rms(test::Signal(withVelocity.sound).subspan(from, firstFive)) /
                                test::rms(test::Signal(without.sound).subspan(from, firstFive));
            EXPECT_NEAR(level, kVelocities[i] / 127.0f, 0.001f) << "note " << i;
        }
        EXPECT_LT(test::largestBend(withVelocity.sound), 1.1f * test::largestBend(without.sound));
    }
}

TEST(Processor, PlayingAllocatesNothingEvenWithEveryKeyHeldAndTheDisplaysOpen)
{
    test::Instrument instrument;
    instrument.processor->getDisplays().setWatched(true);
    // 130 frames have room for an event at each offset from 0 to 127, one per key.
    juce::AudioBuffer<float> block(2, 130);
    juce::MidiBuffer press, release, none;
    for (int note = 0; note < 128; ++note)
    {
        press.addEvent(juce::MidiMessage::noteOn(1, note, 0.8f), note);
        release.addEvent(juce::MidiMessage::noteOff(1, note), note);
    }
    // So long a message does not fit inside a juce::MidiMessage and lives on the heap, so copying
    // it while playing would be counted.
    const std::array<juce::uint8, 100> systemExclusive{};
    press.addEvent(juce::MidiMessage::createSysExMessage(systemExclusive.data(), systemExclusive.size()), 5);

    float loudest = 0.0f;
    const test::AllocationWatch watch;
    for (int i = 0; i < 2000; ++i)
    {
        // The keys are pressed in block 1, pressed again while held in block 50 and released in
        // block 100; the rest of the 2000 blocks let them ring out.
        instrument.processBlock(block, i == 1 || i == 50 ? press : i == 100 ? release : none);
        loudest = std::max(loudest, test::peak(test::channelOf(block)));
    }
    EXPECT_EQ(watch.calls(), 0);
    EXPECT_GT(loudest, 0.1f);
}

TEST(Processor, GlideFollowsTheTempoOfAHost)
{
    struct Host : juce::AudioPlayHead
    {
        juce::Optional<PositionInfo> getPosition() const override { return position; }
        PositionInfo position;
    };

    const auto pitchIntoAGlideAt = [](double bpm)
    {
        // Declared before the processor, which keeps a pointer to it.
        Host host;
        host.position.setBpm(bpm);
        TesmoAudioProcessor processor;
        processor.setPlayHead(&host);
        processor.getParameterManager().setParameterValue(Param::glide, 1.0f);
        processor.prepareToPlay(48000.0, 48000);

        juce::AudioBuffer<float> audio(2, 48000);
        juce::MidiBuffer midi;
        midi.addEvent(juce::MidiMessage::noteOn(1, 48, 1.0f), 0);
        // The glide starts here, half a second in, from the key still held two octaves below.
        midi.addEvent(juce::MidiMessage::noteOn(1, 72, 1.0f), 24000);
        processor.processBlock(audio, midi);
        // Measured from a quarter of a second into the glide.
        return test::frequencyOf(test::channelOf(audio).subspan(36000));
    };
    // At 200 beats per minute the glide is further up than at 50; one that ignored the tempo would
    // give equal pitches.
    EXPECT_GT(pitchIntoAGlideAt(200.0), 1.1 * pitchIntoAGlideAt(50.0));
}
} // namespace
