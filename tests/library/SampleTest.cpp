/*
 * Checks how a sound file becomes a sample in memory, and how a new sample gets its first
 * description. Small helpers write sound files in several formats, wrap one format in another or
 * cut a file short, and the tests pass the results to createFromFile. That gives either no sample
 * at all or one with at most two channels, twenty seconds and four extra frames at the end.
 * analyseNewSample then turns audio into a name, a pitch, a note and a uuid.
 */
#include "library/Sample.h"

#include "support/Sandbox.h"
#include "support/Signals.h"

#include <gtest/gtest.h>

#include <regex>

namespace
{
// Half a second at 48 kHz gives the 24000 frames that the format test expects.
juce::File writeAs(juce::AudioFormat&& format, const juce::String& name)
{
    const auto file = test::scratchFile(name);
    const auto audio = test::makeSine(110.0, 0.5);
    // The writer takes over the released stream. It is destroyed on return, which finishes the
    // file before the caller opens it.
    const std::unique_ptr<juce::AudioFormatWriter> writer(
        format.createWriterFor(file.createOutputStream().release(), 48000.0, 1, 16, {}, 0));
    writer->writeFromAudioSampleBuffer(audio, 0, audio.getNumSamples());
    return file;
}

/** Twenty MPEG-1 layer 3 frames of silence: 128 kbit/s, 48 kHz, mono. */
juce::File writeSilentMp3(const juce::String& name, std::string_view before = {})
{
    // A frame takes 144 * 128000 / 48000 = 384 bytes. Bytes that are not listed are zero.
    const std::array<juce::uint8, 384> frame{0xff, 0xfb, 0x94, 0xc0};
    const auto file = test::scratchFile(name);
    // The data is appended, so a name may be used only once, or the frames would pile up behind
    // older ones.
    file.appendData(before.data(), before.size());
    for (int i = 0; i < 20; ++i)
        file.appendData(frame.data(), frame.size());
    return file;
}

// Puts a whole Ogg file into the data chunk of a WAV file. The size after RIFF is only filler, so
// a reader cannot rely on it.
juce::File wrapInWav(const juce::File& ogg)
{
    const auto file = test::scratchFile("wrapped.wav");
    juce::FileOutputStream out(file);
    out << "RIFF----WAVEfmt ";
    out.writeInt(16);
    // "Og" and fourteen dashes fill the 16 bytes announced for the format chunk, and its first two
    // bytes are the format tag.
    out << "Og--------------data";
    out.writeInt(static_cast<int>(ogg.getSize()));
    out << ogg;
    return file;
}

// Keeps the first bytes of a file, in place. The count must not be larger than the file, because
// that many bytes are read from the loaded data.
juce::File cutTo(size_t bytes, const juce::File& file)
{
    juce::MemoryBlock data;
    file.loadFileAsData(data);
    file.replaceWithData(data.getData(), bytes);
    return file;
}
} // namespace

TEST(Sample, OpensEveryFormatByItsContents)
{
    // The names mislead on purpose: AIFF is called .wav, FLAC is called .mp3 and one Ogg file has
    // no extension.
    for (const auto& file : {writeAs(juce::WavAudioFormat(), "a.wave"), writeAs(juce::AiffAudioFormat(), "aiff.wav"),
                             writeAs(juce::FlacAudioFormat(), "flac.mp3"), writeAs(juce::OggVorbisAudioFormat(), "ogg"),
                             wrapInWav(writeAs(juce::OggVorbisAudioFormat(), "inner"))})
    {
        const auto sample = ZOR_Sample::createFromFile(file);
        ASSERT_NE(sample, nullptr) << file.getFileName();
        EXPECT_EQ(sample->numFrames, 24000);
        // The first 1000 frames are left out, so that what a codec does at the start does not
        // disturb the measurement.
        EXPECT_NEAR(test::frequencyOf(sample->getChannel(0).subspan(1000, 20000)), 110.0, 0.5);
    }

    using namespace std::string_literals;
    // The tag's size field says 1 * 128 + 0 = 128 bytes, and those begin like an MP3 frame. A
    // reader has to skip the tag by its size, and then the 50 zeros after it, to find the first
    // real frame. The s suffix keeps the zeros inside the literal, where a plain C string would
    // end.
    const auto paddedTag =
        "ID3\3\0\0\0\0\1\0"s + std::string(128, '\xfb').replace(0, 1, "\xff") + std::string(50, '\0');
    for (const auto& file :
         {writeSilentMp3("mp3.wav"), writeSilentMp3("tagged.wav", paddedTag), writeSilentMp3("late.mp3", "junk")})
    {
        const auto mp3 = ZOR_Sample::createFromFile(file);
        ASSERT_NE(mp3, nullptr) << file.getFileName();
        // A layer 3 frame holds 1152 samples, so nothing in front of the frames may cost or add
        // one.
        EXPECT_EQ(mp3->numFrames, 20 * 1152);
    }
}

TEST(Sample, TakesTwoChannelsAndTwentySecondsAndFourGuardFrames)
{
    // 21 seconds at 8 kHz are 168000 frames, of which 20 seconds, or 160000, count. The four guard
    // frames behind them carry on with the file's own audio, so the last one is frame 160003.
    const auto longAudio = test::makeSine(55.1, 21.0, 8000.0, 2);
    const auto cut = ZOR_Sample::createFromFile(test::writeWav(test::scratchFile("long.wav"), longAudio, 8000.0, 32));
    EXPECT_EQ(cut->numFrames, 160000);
    EXPECT_EQ(cut->getChannel(1).back(), longAudio.getSample(1, 160003));

    const auto surround = test::writeWav(test::scratchFile("six.wav"), test::makeSine(55.1, 1.0, 48000.0, 6));
    const auto sample = ZOR_Sample::createFromFile(surround);
    EXPECT_EQ(sample->audio.getNumChannels(), 2);
    EXPECT_EQ(sample->audio.getNumSamples(), 48004);
    // This file ends before the guard frames, so they are silent.
    EXPECT_EQ(test::peak(sample->getChannel(0).last(4)), 0.0f);

    const auto& crossings = sample->getZeroCrossings();
    // 55.1 Hz crosses zero 110.2 times a second, which makes 110 crossings without the start. The
    // first, after half a period, falls. The second comes after 48000 / 55.1 = 871.1 frames, and
    // its position is a share of the buffer including the guard frames.
    ASSERT_EQ(crossings.size(), 110U);
    EXPECT_FALSE(crossings[0].rising);
    EXPECT_TRUE(crossings[1].rising);
    EXPECT_FLOAT_EQ(crossings[1].position, 871.0f / 48004.0f);
}

TEST(Sample, BadFilesGiveNoSampleOrFiniteAudio)
{
    const auto sine = [](const char* name)
    { return test::writeWav(test::scratchFile(name), test::makeSine(55.0, 1.0)); };
    test::scratchFile("empty.wav").create();
    test::scratchFile("text.wav").replaceWithText(juce::String::repeatedString("no audio ", 1000));

    // absent.wav is never created. The cut header and the file without frames show that a
    // beginning like a WAV file's is not enough.
    for (const auto& file : {test::scratchFile("absent.wav"), test::scratchFile("empty.wav"),
                             test::scratchFile("text.wav"), test::scratchFile(""), cutTo(30, sine("header.wav")),
                             test::writeWav(test::scratchFile("no frames.wav"), juce::AudioBuffer<float>(1, 0))})
        EXPECT_EQ(ZOR_Sample::createFromFile(file), nullptr) << file.getFileName();

    // Written with 32 bits so that these values reach the file. The largest float is finite
    // itself, but a sum or square of it overflows in float arithmetic.
    auto poisoned = test::makeSine(55.0, 1.0);
    poisoned.setSample(0, 100, std::numeric_limits<float>::quiet_NaN());
    poisoned.setSample(0, 200, std::numeric_limits<float>::infinity());
    poisoned.setSample(0, 300, std::numeric_limits<float>::max());

    for (const auto& file :
         {cutTo(20001, sine("cut.wav")), test::writeWav(test::scratchFile("nan.wav"), poisoned, 48000.0, 32)})
    {
        const auto sample = ZOR_Sample::createFromFile(file);
        ASSERT_NE(sample, nullptr);
        sample->buildShiftedAnalyses();
        EXPECT_TRUE(std::isfinite(test::rms(sample->getChannel(0))));
        EXPECT_TRUE(std::isfinite(zor::analyseNewSample(file, sample->getChannel(0), 48000.0).detectedPitch));
    }
}

TEST(Sample, ANewOneGetsItsPitchItsNoteAndAFreshUuid)
{
    const juce::File file("/samples/deep.wav");
    // 55 Hz is three octaves below 440 Hz, so the note is 69 - 36 = 33.
    const auto pitched = zor::analyseNewSample(file, test::channelOf(test::makeSine(55.0, 0.5)), 48000.0);
    EXPECT_EQ(pitched.name, "deep.wav");
    EXPECT_NEAR(pitched.detectedPitch, 55.0, 0.2);
    EXPECT_EQ(pitched.midiNote, "33");
    // The pattern is that of a random, version 4 uuid in small letters.
    EXPECT_TRUE(std::regex_match(pitched.uuid.toStdString(),
                                 std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")));

    const auto silent = zor::analyseNewSample(file, std::vector<float>(100), 48000.0);
    // Silence has no pitch to find, so it gets a fixed frequency and no note.
    EXPECT_EQ(silent.detectedPitch, 16.35);
    EXPECT_EQ(silent.midiNote, "");
    EXPECT_NE(silent.uuid, pitched.uuid);
}
