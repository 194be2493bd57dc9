/*
 * Drives the recorder through an instrument rendered by the test, and judges it by the messages it
 * sends and the files it leaves. Session joins the two: it plays notes, collects the messages and
 * pumps the message loop until the awaited one arrives. The same toggle arms the recorder and
 * disarms it. Messages are delivered asynchronously, so a test waits for one before it reads the
 * payload or the folder.
 */
#include "library/FileManager.h"
#include "support/AllocationWatch.h"
#include "support/Instrument.h"
#include "support/Sandbox.h"

#include <gtest/gtest.h>

namespace
{
constexpr int kNote = 49;

struct Session : ZOR_MessageListener
{
    explicit Session(int channels = 2) : instrument(48000.0, 512, channels)
    {
        // Short releases let the note die away within the second that playNote renders.
        for (const auto release : {Param::ampEnvRelease, Param::pitchEnvRelease, Param::filterEnvRelease})
            instrument.set(release, 0.1f);
        instrument.render(0.05);
    }

    void messageReceived(const ZOR_Message& message) override
    {
        types.push_back(message.type);
        // Holds the file's path with renderFileReady, and with renderIdle the reason, which is
        // empty after a plain disarming.
        payload = message.values[0];
    }

    /** Plays a short note from the first frame, until it has died away. */
    juce::AudioBuffer<float> playNote()
    {
        instrument.noteOn(kNote);
        // Frame 9600 is 0.2 s at 48 kHz, which leaves 0.8 s for the tail and the silence after it.
        instrument.noteOff(kNote, 9600);
        return instrument.render(1.0);
    }

    bool waitFor(MessageType type)
    {
        // Looks at the last message only, so one of the same type left from an earlier take would
        // end the wait at once; clear the types before reusing a session.
        return test::pumpUntil([&] { return !types.empty() && types.back() == type; });
    }

    juce::File recordNote()
    {
        types.clear();
        recorder.toggleRecording();
        playNote();
        return waitFor(MessageType::renderFileReady) ? juce::File(payload) : juce::File();
    }

    // Counts hidden files as well, so a draft left behind would show.
    int numFiles() const { return folder.getNumberOfChildFiles(juce::File::findFilesAndDirectories); }

    test::Instrument instrument;
    ZOR_AudioFileRender& recorder = instrument.processor->getAudioFileRender();
    const juce::File folder = ZOR_FileManager::getInstance()->dataFolder.getChildFile("Recordings");
    std::vector<MessageType> types;
    juce::String payload;
    // Declared last and so destroyed first, while the members that messageReceived writes to still
    // exist.
    const MessageSubscription subscription{recorder, *this, Delivery::asynchronous};
};

TEST(Recorder, ATakeIsWhatWasHeardWithItsTailInStereo)
{
    for (const int channels : {2, 1})
    {
        Session session(channels);
        session.recorder.toggleRecording();
        const auto heard = session.playNote();
        ASSERT_TRUE(session.waitFor(MessageType::renderFileReady));
        EXPECT_EQ(session.types, (std::vector{MessageType::renderWaiting, MessageType::renderRecording,
                                              MessageType::renderFileReady}));

        const juce::File file(session.payload);
        EXPECT_TRUE(file.getFileName().startsWith("C#3-")) << file.getFileName();

        const auto take = test::readAudio(file);
        ASSERT_EQ(take.getNumChannels(), 2);
        // The take must hold the 0.2 s note and at least 0.1 s of tail, yet end by itself before
        // the rendered second is over.
        ASSERT_GT(take.getNumSamples(), 9600 + 4800);
        ASSERT_LT(take.getNumSamples(), heard.getNumSamples());
        // With a mono instrument, min(1, 0) = 0 compares both channels of the take with the only
        // one heard.
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < take.getNumSamples(); ++i)
                ASSERT_NEAR(take.getSample(channel, i), heard.getSample(std::min(channel, channels - 1), i), 1.0e-6f);

        EXPECT_GT(test::peak(test::channelOf(take)), 0.1f);
        // Exact silence after the take's end shows that no part of the tail was cut off.
        EXPECT_EQ(test::peak(test::channelOf(heard).subspan(static_cast<size_t>(take.getNumSamples()))), 0.0f);
    }
}

TEST(Recorder, TakesKeepToTheirFolderNeverReplaceEachOtherAndAreDiscardedOneByOne)
{
    Session session;
    auto xml = session.instrument.processor->getPresetManager().createCurrentPresetXml();
    // Used as a path, this name would climb two folders up.
    for (auto* child : xml->getChildIterator())
        if (child->hasAttribute("name"))
            child->setAttribute("name", "../../My Bass");
    session.instrument.processor->getPresetManager().loadPresetXml(*xml);

    // Both takes may fall within the same second and still have to become two files.
    const auto first = session.recordNote(), second = session.recordNote();
    EXPECT_EQ(first.getParentDirectory(), session.folder);
    EXPECT_TRUE(first.getFileName().contains("_my-bass (")) << first.getFileName();
    EXPECT_EQ(session.numFiles(), 2);

    session.recorder.discardTake();
    EXPECT_TRUE(first.exists());
    EXPECT_FALSE(second.exists());
}

TEST(Recorder, DisarmingInMidNoteLeavesNothing)
{
    Session session;
    session.recorder.toggleRecording();
    session.instrument.noteOn(kNote);
    session.instrument.render(0.2);
    ASSERT_TRUE(session.waitFor(MessageType::renderRecording));

    session.recorder.toggleRecording();
    // A whole note after disarming must not start a take either.
    session.playNote();
    ASSERT_TRUE(session.waitFor(MessageType::renderIdle));
    EXPECT_EQ(session.payload, "");
    EXPECT_EQ(session.numFiles(), 0);
}

TEST(Recorder, AFullDiskOrAGapEndsTheTakeWithAReason)
{
    Session session;
    {
        const test::FullDisk fullDisk(50000);
        session.recorder.toggleRecording();
        session.playNote();
        ASSERT_TRUE(session.waitFor(MessageType::renderIdle));
    }
    EXPECT_TRUE(session.payload.contains("could not be written"));

    // The renderIdle of the first half would otherwise satisfy the wait below.
    session.types.clear();
    session.recorder.toggleRecording();
    session.instrument.noteOn(kNote);
    session.instrument.render(0.1);
    // 1 << 20 frames are about 21.8 s at 48 kHz, pushed in a single call.
    juce::AudioBuffer<float> moreThanTheFifoHolds(2, 1 << 20);
    session.recorder.pushSubBlock(moreThanTheFifoHolds);
    ASSERT_TRUE(session.waitFor(MessageType::renderIdle));
    EXPECT_TRUE(session.payload.contains("gaps"));
    EXPECT_EQ(session.numFiles(), 0);
}

TEST(Recorder, TheAudioThreadNeverAllocates)
{
    Session session;
    session.recorder.toggleRecording();
    juce::AudioBuffer<float> block(2, 512);
    juce::MidiBuffer note, none;
    note.addEvent(juce::MidiMessage::noteOn(1, kNote, 1.0f), 0);
    note.addEvent(juce::MidiMessage::noteOff(1, kNote), 500);

    // Starts after the buffers and MIDI events are built, since those allocate.
    const test::AllocationWatch watch;
    // 100 blocks of 512 frames are 51200, about 1.07 s, so the take both starts and ends under the
    // watch.
    for (int i = 0; i < 100; ++i)
        session.instrument.processBlock(block, i == 0 ? note : none);
    EXPECT_EQ(watch.calls(), 0);
    EXPECT_TRUE(session.waitFor(MessageType::renderFileReady));
}
} // namespace
