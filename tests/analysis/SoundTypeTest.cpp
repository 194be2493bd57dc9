/*
 * Feeds signals made from formulas to the sound classifier and the waveform summary, and compares
 * the type, styles, bars and colours that come back with fixed expectations. make() samples a
 * function of time into a mono sound at half level, and sine() wraps the shared sine generator.
 */
#include "analysis/SoundType.h"

#include "analysis/WaveformSummary.h"
#include "support/Signals.h"

#include <gtest/gtest.h>

namespace
{
constexpr double kRate = 48000.0;
constexpr double kTurn = juce::MathConstants<double>::twoPi;
constexpr juce::uint32 kBlue = 0xff3a71ff, kYellow = 0xffffe94a;

zor::Sound make(double seconds, const std::function<double(double)>& valueAt)
{
    juce::AudioBuffer<float> audio(1, juce::roundToInt(seconds * kRate));
    for (int frame = 0; frame < audio.getNumSamples(); ++frame)
        audio.setSample(0, frame, static_cast<float>(0.5 * valueAt(frame / kRate)));
    return {audio, kRate};
}

zor::Sound sine(double hertz, double seconds)
{
    return {test::makeSine(hertz, seconds), kRate};
}

TEST(SoundType, FollowsFromLengthCyclesAndSpectrum)
{
    juce::Random random(1);
    const auto noise = [&](double) { return 2.0 * random.nextDouble() - 1.0; };
    // The bracket is the integral of 50 + 50 * exp(-t / 0.04) Hz, so the pitch falls from 100 Hz
    // to 50 Hz without a jump.
    const auto drop = [](double t) { return std::sin(kTurn * (50.0 * t + 50.0 * 0.04 * (1.0 - std::exp(-t / 0.04)))); };
    const auto saw = [](double t) { return 2.0 * std::fmod(55.0 * t, 1.0) - 1.0; };
    const auto lateClick = [&](double t) { return t > 0.5 && t < 0.55 ? noise(t) : 0.0; };

    const std::pair<zor::Sound, const char*> cases[]{
        {sine(55.0, 2.0), "Synth: Dark Soft"},        {make(2.0, drop), "808: Dark Soft"},
        {sine(55.0, 0.3), "Kicks: Dark Soft"},        {make(2.0, saw), "Synth: Bright Distorted"},
        {make(1.0, noise), "Noise/Texture: Bright"},  {make(1.0, lateClick), "Attacks/Clicks: Bright"},
        {make(1.0, [](double) { return 0.0; }), ": "}};
    // The 55 Hz sine is a synth at 2 s and a kick at 0.3 s, so length alone parts them. Silence
    // has neither type nor styles, which leaves just the separator.
    for (const auto& [sound, expected] : cases)
    {
        const auto character = zor::classifySound(sound);
        EXPECT_EQ(character.type + ": " + character.styles.joinIntoString(" "), expected);
    }
}

TEST(WaveformSummary, ColoursFollowThePitchAndAQuietTailKeepsThatOfTheBody)
{
    EXPECT_EQ(zor::summariseWaveform(sine(40.0, 2.0))[500].colour, kBlue);
    EXPECT_EQ(zor::barColours(sine(440.0, 2.0))[20], kYellow);
    EXPECT_NEAR(juce::Colour(zor::barColours(sine(80.0, 2.0))[20]).getRed(), 0x3a + 0.596 * (0xff - 0x3a), 8.0);

    // From 1.2 s on only a faint 440 Hz tone is left, a pitch that is yellow on its own. The bars
    // are relative to the loudest: the tail's peak of 0.005 over 0.488 gives 0.0102, within 1e-3
    // of 0.01.
    const auto fading = make(
        2.0, [](double t)
        { return t < 1.2 ? std::exp(-4.0 * t) * std::sin(kTurn * 40.0 * t) : 0.01 * std::sin(kTurn * 440.0 * t); });
    EXPECT_EQ(zor::summariseWaveform(fading).back().colour, kBlue);
    EXPECT_EQ(zor::barColours(fading).back(), kBlue);
    EXPECT_NEAR(zor::peakBars(fading).front(), 1.0f, 1e-3f);
    EXPECT_NEAR(zor::peakBars(fading).back(), 0.01f, 1e-3f);
}

TEST(WaveformSummary, CopesWithVeryFewFramesAndWithSilence)
{
    // 20 / 48000 s rounds back to 20 frames, which give one summary point each.
    const auto tiny = make(20 / kRate, [](double) { return 0.0; });
    ASSERT_EQ(zor::summariseWaveform(tiny).size(), 20U);
    EXPECT_EQ(zor::summariseWaveform(tiny)[3].max, 0.0f);
    EXPECT_EQ(zor::peakBars(tiny), std::vector<float>(zor::kNumBars));
    EXPECT_TRUE(zor::barColours(tiny).empty());
}
} // namespace
