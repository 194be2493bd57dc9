/*
 * Drives a whole instrument to check how samples are added, chosen, rooted, previewed and played.
 * The tests write known waves to scratch files, hand them to the engine, then render audio and
 * measure its pitch, peak, steps and bends, so most faults show up as a number in the sound. The
 * fixture also listens to the engine and notes which samples it announces. One test changes
 * samples on its own thread while another renders; the others do both in turn.
 */
#include "library/SampleManager.h"
#include "library/imported/ImportRun.h"
#include "processor/SampleChoice.h"
#include "support/AllocationWatch.h"
#include "support/Instrument.h"
#include "support/Sandbox.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
class SampleOperations : public testing::Test, public ZOR_MessageListener
{
protected:
    // The file is named after the pitch alone, so two tones of one pitch within a test ask for the
    // same name.
    static juce::File writeTone(double hertz, double seconds, double rate = 48000.0)
    {
        return test::writeWav(test::scratchFile(juce::String(hertz) + ".wav"), test::makeSine(hertz, seconds, rate),
                              rate);
    }

    juce::String addTone(double hertz)
    {
        // Throws if the file did not come in, so a test does not go on with an empty id.
        return engine.addSampleFiles(writeTone(hertz, 0.5).getFullPathName(), false).at(0)->getDescriptor().uuid;
    }

    void messageReceived(const ZOR_Message& message) override
    {
        // A cleared sample is noted as an empty string, so choices and clearings stay in one list
        // in the order they came.
        if (message.type == MessageType::sampleAssigned || message.type == MessageType::sampleCleared)
            announced.add(message.values[0].toString());
    }

    test::Instrument synth;
    // Bound to the instrument above, which must therefore be declared first.
    ZOR_LevelManagerInterface& engine = synth.engine();
    juce::StringArray announced;
};
} // namespace

TEST_F(SampleOperations, SelectingAnnouncesTheSampleAndAPresetCanOverrideItsRoot)
{
    const MessageSubscription subscription(engine, *this, Delivery::synchronous);
    const auto uuid = addTone(55.0);
    // An unknown id must change nothing, so the root stays where it was and no announcement joins
    // the list checked at the end.
    EXPECT_FALSE(engine.selectSampleByUuid("unknown", 60, false));
    EXPECT_EQ(engine.getRootMidiNote(), 1);

    ASSERT_TRUE(engine.selectSampleByUuid(uuid, 11, true));
    // The last argument holds the announcement back until messages are pumped, although this
    // listener is subscribed synchronously. The root, by contrast, can be read without waiting for
    // it.
    EXPECT_TRUE(announced.isEmpty());
    test::pumpMessages();
    EXPECT_EQ(engine.getRootMidiNote(), 11);
    EXPECT_EQ(engine.createSampleXml()->getIntAttribute("note"), 11);

    // The root of 11 belonged to that one choice. Choosing again with the stored root gives 33,
    // the note of 55 Hz: 69 + 12 * log2(55 / 440) = 33.
    ASSERT_TRUE(engine.selectSampleByUuid(uuid, engine.kStoredRootNote, false));
    EXPECT_EQ(engine.getRootMidiNote(), 33);
    engine.clearSample(true);
    EXPECT_FALSE(engine.hasSample());
    EXPECT_EQ(announced, juce::StringArray(uuid, uuid, ""));
}

TEST_F(SampleOperations, ADropOnAFullDiskSaysWhichFilesDidNotComeIn)
{
    // A limit on the size of a file: the short tones fit, the long ones do not, and the rows do.
    juce::StringArray paths;
    for (const auto& [name, seconds] : {std::pair("a", 2.0), {"b", 4.0}, {"c", 2.0}, {"d", 4.0}})
        paths.add(test::writeWav(test::scratchFile(juce::String(name) + ".wav"), test::makeSine(110.0, seconds))
                      .getFullPathName());
    // Set after the waves are written, or the long ones could not be made. The limit is the size
    // of a two-second file, so copies of \"a\" and \"c\" just fit and those of \"b\" and \"d\" do
    // not.
    const test::FullDisk full(static_cast<size_t>(juce::File(paths[0]).getSize()));

    const auto outcome = zor::takeInAndChoose(*synth.processor, paths);
    EXPECT_EQ(outcome.describeProblem(), "2 files did not come in. Couldn't copy \"b.wav\" and \"d.wav\".");
    ASSERT_EQ(synth.processor->getSampleManager().getSamples()->size(), 2);
    // The first file that came in is the one chosen.
    EXPECT_EQ(engine.getCurrentSample()->getDescriptor().name, "a.wav");

    juce::Array<juce::File> many;
    for (int number = 1; number <= 10; ++number)
        many.add(test::scratchFile(juce::String(number) + ".wav"));
    EXPECT_EQ(zor::takeInAndChoose(*synth.processor, {many[1].getFullPathName()}).describeProblem(),
              "Quarvo couldn't add that sample. It may be damaged, or the disk may be full.")
        << "a file that is not there";
    // Eight names are spelled out and the rest are counted: 10 - 8 = 2 more.
    EXPECT_EQ(
        zor::describeFailedCopies(many),
        "10 files did not come in. Couldn't copy \"1.wav\", \"2.wav\", \"3.wav\", \"4.wav\", \"5.wav\", \"6.wav\", "
        "\"7.wav\", \"8.wav\" and 2 more.");
}

TEST_F(SampleOperations, ChangingTheRootLeavesTheRowAlone)
{
    const auto uuid = addTone(55.0);
    ASSERT_TRUE(engine.selectSampleByUuid(uuid, engine.kStoredRootNote, false));

    engine.setRootNote(9, 3);
    // Note 9 of octave 3 is MIDI note (3 + 1) * 12 + 9 = 57, which is 220 Hz. The loaded sample
    // takes it, while its row in the library keeps 33.
    EXPECT_DOUBLE_EQ(engine.getCurrentSample()->getRootFrequency(), 220.0);
    EXPECT_EQ(engine.findSampleByUuid(uuid).midiNote, "33");
}

TEST_F(SampleOperations, WithoutKeyFollowASamplePlaysAtItsOwnPitchWhetherNewOrReloaded)
{
    synth.set(Param::samplerKeyFollow, 0.0f);
    synth.set(Param::legatoOn, 0.0f);
    synth.set(Param::mixerSamplerLevel, 0.5f);
    synth.set(Param::mixerSynthLevel, 0.0f);
    // Plays a key unrelated to either sample, about 82.4 Hz, so a sample that still followed the
    // keys would show it. The first 9600 frames are skipped to keep the onset out of the measure.
    const auto playedHertz = [&]
    {
        engine.allNotesOff();
        synth.noteOn(40, 64);
        return test::frequencyOf(test::channelOf(synth.render(0.8)).subspan(9600));
    };

    // One lies between two notes, and the other is too low to get a note at all.
    for (const double hertz : {56.3, 20.0})
    {
        const auto sample = engine.addSampleFiles(writeTone(hertz, 1.0).getFullPathName(), true).at(0);
        engine.setSample(sample, false);
        EXPECT_NEAR(playedHertz(), hertz, 0.1);
        // The same sample again, now fetched by its id, so that its pitch must come from what was
        // stored and not from the object just made. For 56.3 Hz, a pitch rounded to note 33 would
        // be 1.3 Hz off.
        engine.selectSampleByUuid(sample->getDescriptor().uuid, engine.kStoredRootNote, false);
        EXPECT_NEAR(playedHertz(), hertz, 0.1);
    }
}

TEST_F(SampleOperations, APreviewPlaysAtItsOwnRateForAsLongAsAskedAndFadesWhenStopped)
{
    const auto file = writeTone(100.0, 3.0, 44100.0);
    engine.previewSampleFile(file, 1.0);
    const auto audio = synth.render(0.98);
    EXPECT_NEAR(test::frequencyOf(test::channelOf(audio, 1)), 100.0, 0.01);
    EXPECT_NEAR(test::peak(test::channelOf(audio)), 0.7f * 0.5f, 0.001f);
    EXPECT_NEAR(engine.getPreviewPosition(), 0.98, 0.0001);
    EXPECT_TRUE(engine.isPreviewPlaying());
    // Brings the total to 1.01 seconds, just past the one second asked for; at 0.98 it still had
    // to be playing.
    synth.render(0.03);
    EXPECT_FALSE(engine.isPreviewPlaying());

    engine.previewSampleFile(file, 0.0);
    // 100 Hz for 2.5025 seconds is 250.25 cycles, which ends on a crest. A hard stop would be at
    // its loudest there.
    synth.render(2.5025);
    engine.stopPreview();
    const auto tail = synth.render(0.02);
    EXPECT_GT(tail.getSample(0, 0), 0.3f);
    // At 48 kHz a 100 Hz tone with a peak of 0.35 moves by up to 0.0046 a frame on its own, so the
    // limit leaves room for a gentle fade but not for a jump.
    EXPECT_LT(test::largestStep(test::channelOf(tail)), 0.005f);
    // From here on the fade must be over: 482 frames are about 10 ms at 48 kHz.
    EXPECT_EQ(test::peak(test::channelOf(tail).subspan(482)), 0.0f);

    engine.selectSampleByUuid(addTone(55.0), engine.kStoredRootNote, false);
    engine.previewCurrentSample();
    EXPECT_TRUE(engine.isPreviewPlaying());
    // The preview begun above has not been rendered yet. The silence below starts at the first
    // frame, so switching previews off must drop that one as well as refuse the next.
    engine.setPreviewEnabled(false);
    engine.previewCurrentSample();
    EXPECT_EQ(test::peak(test::channelOf(synth.render(0.02))), 0.0f);
}

TEST_F(SampleOperations, APreviewThatTheNextReplacesFadesOutAsAStoppedOneDoes)
{
    const auto tone = writeTone(100.0, 3.0, 44100.0);
    // A tone of 0 Hz is silence, so whatever is heard after the replacement is the old preview
    // fading out.
    const auto silence = writeTone(0.0, 1.0);
    const auto replace = [&] { engine.previewSampleFile(silence, 0.0); };
    const struct
    {
        const char* name;
        std::function<void()> before;
    } cases[] = {{"playing", [] {}},
                 {"stopping", [&] { engine.stopPreview(), synth.render(0.004); }},
                 {"replaced again", [&] { replace(), synth.render(0.004); }}};

    for (const auto& [name, before] : cases)
    {
        engine.previewSampleFile(tone, 0.0);
        synth.render(2.5025); // at a peak
        before();
        replace();
        const auto heard = synth.render(0.02);
        // Takes the magnitude because 4 ms after a crest the 100 Hz wave has gone on by 0.4 of a
        // cycle and is negative.
        EXPECT_GT(std::abs(heard.getSample(0, 0)), 0.1f) << name;
        EXPECT_LT(test::largestStep(test::channelOf(heard)), 0.005f) << name;
        EXPECT_EQ(test::peak(test::channelOf(heard).subspan(482)), 0.0f) << name;
    }
}

TEST_F(SampleOperations, SamplesAndMarkersChangeUnderAPlayingNoteWithoutTouchingTheAllocator)
{
    const juce::StringArray uuids{addTone(55.0), addTone(82.0)};
    synth.set(Param::samplerLoopOn, 1.0f);
    synth.set(Param::samplerCrossfade, 0.5f);

    // Counts the rendered blocks, so that the test can wait until its changes have been heard.
    std::atomic<int> blocks = 0;
    std::atomic<bool> done = false;
    std::thread audioThread(
        [&]
        {
            juce::AudioBuffer<float> block(2, synth.blockSize);
            juce::MidiBuffer midi;
            for (; !done; ++blocks)
            {
                midi.clear();
                midi.addEvent(juce::MidiMessage::noteOn(1, 30 + blocks % 12, 1.0f), 0);
                midi.addEvent(juce::MidiMessage::noteOff(1, 30 + blocks % 12), 400);

                // Made after the MIDI events are added, so that whatever they allocate does not
                // count against the engine.
                const test::AllocationWatch allocations;
                synth.processBlock(block, midi);
                EXPECT_EQ(allocations.calls(), 0);
                EXPECT_TRUE(test::isFinite(test::channelOf(block)));
            }
        });

    // A fixed seed gives the same parameter values in each run.
    juce::Random random(3);
    float furthest = 0.0f;
    for (int round = 0; round < 30; ++round)
    {
        EXPECT_TRUE(engine.selectSampleByUuid(uuids[round % 2], engine.kStoredRootNote, true));
        engine.previewCurrentSample();
        for (const auto param : {Param::samplerStart, Param::samplerLoopStart, Param::samplerLoopEnd,
                                 Param::samplerStretchOn, Param::samplerStretchSplit})
        {
            synth.set(param, random.nextFloat());
            engine.setRootNote(round % 12, 1);
            EXPECT_TRUE(test::isFinite(engine.getCurrentSample()->getChannel(0)));
        }

        const int seen = blocks;
        // Waits for at least three more blocks, so one of them begins after the changes of this
        // round. Pumping also delivers what the calls above left waiting.
        EXPECT_TRUE(test::pumpUntil([&] { return blocks > seen + 2; }));
        furthest = std::max(furthest, engine.getSamplerPlayPosition());
        // Rounds 0, 7, 14, 21 and 28 end without a sample, so the next choice starts from none
        // while notes go on.
        if (round % 7 == 0)
            engine.clearSample(false);
    }

    // The thread loops until it sees this, so the join would otherwise wait forever. The checks
    // above are ones that do not leave the test, since a thread still joinable when it is
    // destroyed ends the program.
    done = true;
    audioThread.join();
    EXPECT_GT(furthest, 0.0f) << "the sampler has played";
}

TEST_F(SampleOperations, ASampleEndsUnderAFadeWhicheverEnvelopeTheMixerGivesIt)
{
    // A bass with its overtones, which outlasts any note below with its release, unless it loops from its second
    // second on.
    constexpr double kRate = 48000.0;
    juce::AudioBuffer<float> bass(1, static_cast<int>(5.0 * kRate));
    for (int frame = 0; frame < bass.getNumSamples(); ++frame)
    {
        double sum = 0.0;
        for (int harmonic = 1; harmonic <= 16; ++harmonic)
            sum += std::sin(juce::MathConstants<double>::twoPi * 55.0 * harmonic * frame / kRate) / harmonic;
        bass.setSample(0, frame, 0.25f * static_cast<float>(sum));
    }
    const auto file = test::writeWav(test::scratchFile("bass.wav"), bass, kRate, 32);
    engine.setSample(engine.addSampleFiles(file.getFullPathName(), true).at(0), false);
    synth.set(Param::mixerSamplerLevel, 0.78f);
    synth.set(Param::mixerSynthLevel, 0.0f);
    synth.set(Param::mixerVmoxLevel, 0.0f);
    synth.set(Param::samplerLoopStart, 0.2f);
    synth.set(Param::samplerLoopEnd, 0.45f);
    synth.set(Param::samplerCrossfade, 0.3f);
    constexpr int kNote = 45;

    std::vector<float> heard;
    const auto play = [&](double seconds)
    {
        const auto audio = synth.render(seconds);
        const auto signal = test::channelOf(audio);
        heard.insert(heard.end(), signal.begin(), signal.end());
    };
    synth.noteOn(kNote);
    play(0.5);
    // The sharpest bend that the bass makes by itself, past its onset. It is the yardstick for the
    // endings below, which may bend at most three times as much.
    const float own = test::largestBend(test::Signal(heard).subspan(static_cast<size_t>(0.1 * kRate)));
    synth.noteOff(kNote);
    // Lets the voice come to rest, so that the first case does not start on a note that still
    // sounds.
    play(3.0);

    for (const bool ownEnvelope : {false, true})
        for (const bool looped : {false, true})
            for (const double hold : {0.003, 0.25, 2.0})
            {
                SCOPED_TRACE(testing::Message()
                             << "own envelope " << ownEnvelope << ", looped " << looped << ", held " << hold << " s");
                engine.setSamplerEnvelopeBypass(ownEnvelope);
                synth.set(Param::samplerLoopOn, looped ? 1.0f : 0.0f);
                heard.clear();
                synth.noteOn(kNote);
                play(hold);
                synth.noteOff(kNote);
                play(3.0);
                juce::AudioBuffer<float> rest(2, 64);
                // A rendered sub-block reports false once no voice is left, so a voice that goes
                // on in silence fails here as well.
                ASSERT_FALSE(engine.processSubBlock(rest)) << "the voice rests";

                // Searches backwards for the last frame that is not zero. If that is frame 99, the
                // distance to the reverse end is 100, the number of frames up to and including it.
                const auto end = std::find_if(heard.rbegin(), heard.rend(), [](float x) { return x != 0.0f; });
                const auto sound = test::Signal(heard).first(static_cast<size_t>(heard.rend() - end));
                // Looks at the last 0.2 seconds of sound, 9600 frames, where a cut would show as a
                // sharp bend. The sound must last at least that long for this to be valid.
                EXPECT_LT(test::largestBend(sound.last(static_cast<size_t>(0.2 * kRate))), 3.0f * own);
            }
}

TEST_F(SampleOperations, UnderItsOwnEnvelopeANoteAfterARestAttacksFromZero)
{
    // A cosine starts at its peak, so its attack is all that the envelope gives it.
    constexpr double kRate = 48000.0;
    juce::AudioBuffer<float> cosine(1, static_cast<int>(kRate));
    for (int frame = 0; frame < cosine.getNumSamples(); ++frame)
        cosine.setSample(0, frame, 0.5f * std::cos(juce::MathConstants<float>::twoPi * 55.0f * frame / kRate));
    const auto file = test::writeWav(test::scratchFile("cosine.wav"), cosine, kRate, 32);
    engine.setSample(engine.addSampleFiles(file.getFullPathName(), true).at(0), false);
    engine.setSamplerEnvelopeBypass(true);
    synth.set(Param::mixerSamplerLevel, 0.78f);
    synth.set(Param::mixerSynthLevel, 0.0f);
    synth.set(Param::mixerVmoxLevel, 0.0f);
    synth.parameter(Param::samplerEnvAttack).setRealValue(0.05f);
    synth.set(Param::samplerEnvSustain, 0.5f);

    // What a note sounds like after a note and a rest; with the envelope set to restart from zero, the same note.
    constexpr int kNote = 45;
    const auto afterARest = [&]
    {
        // The first note and the rest leave the envelope wherever they leave it; only the second
        // note is recorded. Its 0.1 seconds cover the whole attack of 0.05.
        synth.noteOn(kNote);
        synth.render(0.5);
        synth.noteOff(kNote);
        synth.render(3.0);
        synth.noteOn(kNote);
        auto heard = synth.render(0.1);
        synth.noteOff(kNote);
        // Rests again, so that the second measurement starts from the same state as the first.
        synth.render(3.0);
        return heard;
    };
    const auto heard = afterARest();
    synth.set(Param::samplerEnvZeroReset, 1.0f);
    const auto fromZero = afterARest();

    // Two silent recordings would match as well, so the reference must be heard before the
    // comparison means anything.
    ASSERT_GT(test::peak(test::channelOf(fromZero)), 0.1f);
    EXPECT_LT(test::largestDifference(test::channelOf(heard), test::channelOf(fromZero)), 1e-6f);
}

TEST_F(SampleOperations, ALoopedSampleEndsWithTheVoiceWhicheverEnvelopeTheMixerGivesIt)
{
    synth.set(Param::mixerSamplerLevel, 0.78f);
    synth.set(Param::mixerSynthLevel, 0.0f);
    synth.set(Param::mixerVmoxLevel, 0.0f);
    synth.set(Param::samplerLoopOn, 1.0f);
    for (const Param shortRelease : {Param::ampEnvRelease, Param::filterEnvRelease, Param::pitchEnvRelease})
        synth.set(shortRelease, 0.0f);
    // Guards the premise: with a short release here, the voice would end in time whichever
    // envelope it waited for.
    ASSERT_EQ(synth.parameter(Param::samplerEnvRelease).getValue(), 1.0f) << "ten seconds, as every preset leaves it";
    engine.setSample(engine.addSampleFiles(writeTone(110.0, 3.0).getFullPathName(), true).at(0), false);

    // The sampler's own envelope is a gate held for ten seconds after the key, which must not hold the voice.
    for (const bool ownEnvelope : {false, true})
        for (const float filterAmount : {0.0f, 1.0f})
        {
            SCOPED_TRACE(testing::Message() << "own envelope " << ownEnvelope << ", filter " << filterAmount);
            engine.setSamplerEnvelopeBypass(ownEnvelope);
            synth.set(Param::filterSamplerMix, filterAmount);
            synth.noteOn(45);
            EXPECT_GT(test::rms(test::channelOf(synth.render(0.25))), 0.1f);
            synth.noteOff(45);
            // Time for the voice to fade after the key. The half second that follows must be
            // exactly zero, though the loop itself would run on and the sampler's envelope is
            // still open.
            synth.render(0.2);
            EXPECT_EQ(test::peak(test::channelOf(synth.render(0.5))), 0.0f);

            juce::AudioBuffer<float> rest(2, 64);
            EXPECT_FALSE(engine.processSubBlock(rest)) << "the voice rests";
        }
}
