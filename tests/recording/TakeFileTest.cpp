/*
 * Leaves two takes behind as killed instances would, keeps a third open in this process, and
 * checks that zor::recoverAbandonedTakes tells them apart. The one with sound returns under a new
 * name and the empty one goes. The running one is left alone and can still be finished.
 */
#include "recording/TakeFile.h"

#include "support/Sandbox.h"
#include "support/Signals.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>

namespace
{
constexpr double kRate = 48000.0;

juce::AudioBuffer<float> tone(int frames)
{
    juce::AudioBuffer<float> audio(zor::TakeFile::kChannels, frames);
    // The channels are one step of phase apart, up to 0.005 in value, so swapped channels would
    // exceed the tolerance of 1e-6.
    for (int i = 0; i < frames; ++i)
        for (int channel = 0; channel < zor::TakeFile::kChannels; ++channel)
            audio.setSample(channel, i, 0.5f * std::sin(0.01f * static_cast<float>(i + channel)));
    return audio;
}

/** Writes `frames` of a take in a process that is killed before the take is finished. */
void writeAndDie(const juce::File& wanted, int frames)
{
    // SIGKILL runs no destructors, so the draft stays as the last write left it, and the child
    // never returns into the test runner.
    const auto child = ::fork();
    if (child == 0)
    {
        zor::TakeFile take(wanted, kRate);
        take.write(tone(frames), 0, frames);
        ::kill(::getpid(), SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
}

TEST(TakeFile, ADeadInstancesTakeIsKeptUpToItsLastWholeFrameAndOneWithoutSoundGoes)
{
    const auto folder = test::scratchFile("Recordings");
    folder.createDirectory();
    constexpr int kFrames = 4801;
    writeAndDie(folder.getChildFile("C#3-deep-sub (2026-12-29 19-50-13).wav"), kFrames);
    writeAndDie(folder.getChildFile("D3-deep-sub (2026-12-29 19-50-20).wav"), 0);

    // The last write of a full disk may end within a frame.
    const auto drafts = folder.findChildFiles(juce::File::findFiles, false, ".C#3*");
    ASSERT_EQ(drafts.size(), 1);
    // The stream opens an existing file at its end, so these bytes are appended.
    juce::FileOutputStream(drafts[0]).write("\x01\x02", 2);

    zor::TakeFile running(folder.getChildFile("E3-deep-sub (2026-12-29 19-50-30).wav"), kRate);
    running.write(tone(100), 0, 100);

    const auto recovered = zor::recoverAbandonedTakes(folder);
    ASSERT_EQ(recovered.size(), 1);
    EXPECT_EQ(recovered[0].getFileName(), "C#3-deep-sub (2026-12-29 19-50-13) recovered.wav");
    const auto take = test::readAudio(recovered[0]);
    ASSERT_EQ(take.getNumSamples(), kFrames);
    const auto played = tone(kFrames);
    for (int channel = 0; channel < zor::TakeFile::kChannels; ++channel)
        for (int i = 0; i < kFrames; i += 97)
            ASSERT_NEAR(take.getSample(channel, i), played.getSample(channel, i), 1.0e-6f);

    // The two are the recovered take and the running draft.
    EXPECT_EQ(folder.getNumberOfChildFiles(juce::File::findFiles), 2) << "the running take's draft stays";
    const auto named = running.finish();
    ASSERT_TRUE(named);
    EXPECT_EQ(named->getFileName(), "E3-deep-sub (2026-12-29 19-50-30).wav");
    EXPECT_EQ(test::readAudio(*named).getNumSamples(), 100);
    // Still two, as finishing turns the draft into the named file.
    EXPECT_EQ(folder.getNumberOfChildFiles(juce::File::findFiles), 2);
}
} // namespace
