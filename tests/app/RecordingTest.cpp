/*
 * Works the recording strip of the running program with clicks, keys and drags, then checks its
 * colours, the sound and the files in the Recordings folder. The fixture starts the program and
 * arms it, so a test begins with a strip that waits for a note. The strip is orange while waiting,
 * red during a take and green once one is ready, and the tests use these colours to time many of
 * their steps.
 */
#include "app/rig/RunningApp.h"
#include "platform/DataLocation.h"
#include "support/Sandbox.h"
#include "support/Signals.h"

#include <gtest/gtest.h>

#include <csignal>

namespace
{
const juce::Point<int> kRecordButton{660, 37};
const juce::Point<int> kRecordButtonEdge{630, 37}; ///< the part that a finished take leaves uncovered
const juce::Point<int> kDiscardButton{723, 37};
const juce::Rectangle<int> kStrip{623, 22, 110, 30};
const juce::Colour kWaiting{0xffff8a00}, kRecording{0xffff4545}, kReady{0xff05ba6e};

struct Recording : testing::Test
{
    Recording()
    {
        app.writeStartPreset();
        app.start();
        app.click(kRecordButton);
    }

    /** Plays a note, and gives its file. */
    juce::File recordTake()
    {
        EXPECT_TRUE(app.shows(kWaiting, kStrip));
        app.keyDown("e");
        EXPECT_TRUE(app.shows(kRecording, kStrip));
        app.sound.listen(0.5);
        app.keyUp("e");
        // The take runs on after the key is up until its tail has died away, so the file is looked
        // for only after the ready colour.
        EXPECT_TRUE(app.shows(kReady, kStrip));
        return takes().getLast();
    }

    /** Drags from the strip into another program, and gives what it was offered. */
    juce::String dragOut()
    {
        // Any text in these files ends the waits below, so what an earlier drag left must go
        // first.
        const auto dropped = test::scratchFile("dropped"), hovered = test::scratchFile("hovered");
        dropped.deleteFile();
        hovered.deleteFile();
        const test::Process otherProgram({QUARVO_DROP_TARGET}, {}, dropped, hovered);
        app.dragOnScreen(app.toScreen(kRecordButton), app.waitForWindow("Drop target").bounds.getCentre(),
                         [&] { return hovered.loadFileAsString().isNotEmpty(); });
        // A drop that never comes gives an empty string, which fails the caller's comparison with
        // a path.
        std::ignore = test::pumpUntil([&] { return dropped.loadFileAsString().isNotEmpty(); });
        return dropped.loadFileAsString().trim();
    }

    static juce::Array<juce::File> takes()
    {
        // Hidden files count too, so a take still being written under a name with a leading dot is
        // included.
        return zor::dataFolderLocation().getChildFile("Recordings").findChildFiles(juce::File::findFiles, false);
    }

    test::RunningApp app;
};

TEST_F(Recording, ANoteBecomesAFileThatDropsIntoAnotherWindowAndCanBeDiscarded)
{
    const auto file = recordTake();
    app.screenshot("recorded");
    ASSERT_EQ(takes().size(), 1);
    EXPECT_TRUE(file.getFileName().startsWith("C#1-start (")) << file.getFileName();

    // The reader takes over the released stream, and the flag deletes it if no reader can be made.
    const std::unique_ptr<juce::AudioFormatReader> reader(
        juce::WavAudioFormat().createReaderFor(file.createInputStream().release(), true));
    EXPECT_EQ(reader->bitsPerSample, 24U);
    EXPECT_EQ(reader->numChannels, 2U);
    const auto take = test::readAudio(file);
    // At 48 kHz this skips the first 0.1 s and measures 0.3 s, about ten cycles of C#1 at 34.65
    // Hz.
    EXPECT_NEAR(test::frequencyOf(test::channelOf(take).subspan(4800, 14400), reader->sampleRate), 34.65, 0.3);
    EXPECT_LT(test::peak(test::channelOf(take).last(100)), 1.0e-3f) << "the tail has run out";

    EXPECT_EQ(dragOut(), file.getFullPathName());

    app.click(kDiscardButton);
    EXPECT_TRUE(test::pumpUntil([&] { return takes().isEmpty(); }));
}

TEST_F(Recording, DisarmingInMidNoteLeavesNothing)
{
    ASSERT_TRUE(app.shows(kWaiting, kStrip));
    app.keyDown("e");
    ASSERT_TRUE(app.shows(kRecording, kStrip));
    EXPECT_EQ(takes().size(), 1);

    // Disarmed before the key goes up, as a release would let the take finish and be kept.
    app.expectChange(kStrip, [&] { app.click(kRecordButton); });
    app.keyUp("e");
    ASSERT_TRUE(app.sound.hearsSilence());
    EXPECT_TRUE(takes().isEmpty());
}

TEST_F(Recording, ATakeKilledInMidNoteIsKeptUpToTheKillAtTheNextStart)
{
    // Half a second of 24-bit stereo at 48 kHz has reached the disk.
    constexpr juce::int64 kSomeSound = 24000 * 6;
    ASSERT_TRUE(app.shows(kWaiting, kStrip));
    app.keyDown("e");
    ASSERT_TRUE(test::pumpUntil([&] { return takes().size() == 1 && takes()[0].getSize() > kSomeSound; }));
    ::kill(app.getProcessId(), SIGKILL);
    ASSERT_TRUE(test::pumpUntil([&] { return !app.isRunning(); }));
    app.keyUp("e");
    const auto bytesAtKill = takes()[0].getSize();

    app.start();
    const auto isTake = [](const juce::File& file) { return !file.getFileName().startsWithChar('.'); };
    // The file left by the killed process would satisfy the count alone, so the wait also asks for
    // a name without the leading dot.
    ASSERT_TRUE(test::pumpUntil([&] { return takes().size() == 1 && isTake(takes()[0]); }));
    const auto file = takes()[0];
    EXPECT_TRUE(file.getFileName().startsWith("C#1-start (")) << file.getFileName();
    EXPECT_TRUE(file.getFileName().endsWith(") recovered.wav")) << file.getFileName();

    const std::unique_ptr<juce::AudioFormatReader> reader(
        juce::WavAudioFormat().createReaderFor(file.createInputStream().release(), true));
    ASSERT_NE(reader, nullptr);
    // A frame is 2 channels of 3 bytes, so 6 bytes. A kill 4 bytes into a frame costs those 4, and
    // at most 5 may go. A length left at 0 would make headerBytes the whole file, far over the
    // limit of 200.
    const auto headerBytes = file.getSize() - reader->lengthInSamples * 6;
    EXPECT_GT(file.getSize(), bytesAtKill - 6) << "every whole frame is kept";
    EXPECT_LE(file.getSize(), bytesAtKill);
    EXPECT_LT(headerBytes, 200);
    const auto take = test::readAudio(file);
    EXPECT_NEAR(test::frequencyOf(test::channelOf(take).subspan(4800, 14400), reader->sampleRate), 34.65, 0.3);
}

TEST_F(Recording, ArmingAgainLeavesTheLastTakeToBeDraggedOutAndTheCrossGivesUpOnlyTheNextOne)
{
    const auto first = recordTake();
    app.click(kRecordButtonEdge);
    ASSERT_TRUE(app.shows(kWaiting, kStrip));
    app.screenshot("armed-again");
    EXPECT_EQ(dragOut(), first.getFullPathName());

    // With no note played since arming, the cross only disarms, so the next note sounds but adds
    // no file.
    app.expectChange(kStrip, [&] { app.click(kDiscardButton); });
    app.keyDown("e");
    EXPECT_TRUE(app.sound.hearsSound());
    app.keyUp("e");
    ASSERT_TRUE(app.sound.hearsSilence());
    EXPECT_TRUE(first.existsAsFile()) << "the cross deleted the last take";
    EXPECT_EQ(takes().size(), 1) << "the take that waited was kept";

    app.click(kRecordButton);
    const auto second = recordTake();
    app.click(kRecordButtonEdge);
    ASSERT_TRUE(app.shows(kWaiting, kStrip));
    app.keyDown("e");
    ASSERT_TRUE(test::pumpUntil([] { return takes().size() == 3; })) << "the third take has not begun";
    app.expectChange(kStrip, [&] { app.click(kDiscardButton); });
    app.keyUp("e");
    ASSERT_TRUE(app.sound.hearsSilence());
    app.screenshot("recording-given-up");
    EXPECT_TRUE(first.existsAsFile() && second.existsAsFile());
    EXPECT_EQ(takes().size(), 2) << "the take in progress was kept";
}
} // namespace
