/*
 * Feeds tones, square waves and broken samples through the distortion and checks its harmonics,
 * loudness, bounds, recovery, reset and dry paths. The fixture sets the module fully wet with a
 * 100 Hz tone on the synth input, and choose() then picks a type with its drive and crunch. The
 * fixture does not ask for the circuits' tables, so most tests call loadTables() first.
 * Measurements are taken through settled(), which lets the output come to rest before it returns
 * samples.
 */
#include "dsp/ModuleRig.h"
#include "dsp/TubeDistortion.h"

#include <gtest/gtest.h>

#include <complex>

namespace
{
using Input = ZOR_TubeDistortion::Input;
using Output = ZOR_TubeDistortion::Output;
using Parameter = ZOR_TubeDistortion::Parameter;
using Type = ZOR_TubeDistortion::Type;

constexpr std::array kDistortingTypes{Type::dark, Type::overdrive, Type::grunge, Type::tube};
constexpr double kToneHz = 100.0;

/** The amplitude of a harmonic of the tone; harmonic 0 is twice the DC offset. */
double harmonic(test::Signal signal, int number)
{
    // Correlates the signal with a rotating phasor at the harmonic's frequency. The signal should
    // hold whole periods, or neighbouring harmonics leak into the sum: the 4800 frames of
    // settled() are ten periods of 100 Hz at 48 kHz.
    std::complex<double> sum;
    for (size_t i = 0; i < signal.size(); ++i)
        sum += std::polar(1.0, 2.0 * std::numbers::pi * number * kToneHz * static_cast<double>(i) / 48000.0) *
               double{signal[i]};
    return 2.0 * std::abs(sum) / static_cast<double>(signal.size());
}

class Distortion : public testing::Test
{
protected:
    Distortion()
    {
        for (const auto parameter : {Parameter::on, Parameter::samplerDryWet, Parameter::synthDryWet})
            distortion.set(parameter, 1.0f);
        distortion.set(Parameter::lowCut, 6.0f);
        distortion.set(Parameter::highCut, 20000.0f);
        choose(Type::dark, 0.5f, 0.5f);
        distortion->configure(48000.0f);
        distortion.feed(Input::synth, test::sine(kToneHz));
    }

    void choose(Type type, float drive = 0.5f, float crunch = 0.5f)
    {
        distortion.set(Parameter::type, static_cast<float>(type));
        // Each control gets its value on a scale of 0 to 10 along with the fraction itself, so a
        // drive of 0.5 passes 5 and 0.5.
        distortion.set(Parameter::drive, 10.0f * drive, drive);
        distortion.set(Parameter::crunch, 10.0f * crunch, crunch);
    }

    void loadTables()
    {
        distortion->requestTables();
        distortion->waitForTables();
    }

    test::Samples settled()
    {
        // The first half second is thrown away, so that what an earlier type or input left behind
        // does not count in the measurement.
        distortion.run(24000, Output::synth);
        return distortion.run(4800, Output::synth);
    }

    test::ModuleRig<ZOR_TubeDistortion> distortion;
};

TEST_F(Distortion, TubeHasEvenAndOddHarmonicsThatGrowWithDriveAndNoOffset)
{
    loadTables();
    distortion.feed(Input::synth, test::sine(kToneHz, 0.1f));
    double lastEven = 0.0, lastOdd = 0.0;
    for (const float drive : {0.0f, 0.25f, 0.5f, 1.0f})
    {
        choose(Type::tube, drive);
        const auto tone = settled();
        // Taken relative to the fundamental, so a tone that merely gets louder does not pass as
        // one with more harmonics.
        const double even = std::hypot(harmonic(tone, 2), harmonic(tone, 4)) / harmonic(tone, 1);
        const double odd = std::hypot(harmonic(tone, 3), harmonic(tone, 5)) / harmonic(tone, 1);
        // The first drive has only the fixed floor to beat, since the last value is 0. After that
        // each step must add a tenth: 0.010 has to be followed by more than 0.011.
        EXPECT_GT(even, std::max(1.1 * lastEven, 0.005)) << drive;
        EXPECT_GT(odd, std::max(1.2 * lastOdd, 1e-5)) << drive;
        // Harmonic 0 is twice the offset, so the offset itself has to stay under 0.00005.
        EXPECT_LT(harmonic(tone, 0), 1e-4);
        lastEven = even;
        lastOdd = odd;
    }
}

TEST_F(Distortion, TubeIsAsLoudAsTheOtherTypesAndASilentChannelStaysSilent)
{
    loadTables();
    for (const float level : {0.2f, 0.5f, 1.0f})
    {
        distortion.feed(Input::synth, test::sine(kToneHz, level));
        choose(Type::tube);
        const float tube = test::rms(settled());
        for (const Type type : kDistortingTypes)
        {
            SCOPED_TRACE("type " + std::to_string(static_cast<int>(type)) + " at " + std::to_string(level));
            choose(type);
            // 6 dB either way lets the tube be between about half and twice as loud as the other
            // type.
            EXPECT_NEAR(juce::Decibels::gainToDecibels(tube / test::rms(settled())), 0.0f, 6.0f);
            // Nothing is fed to the sampler input, so even the smallest hum or offset of the
            // circuit would fail here.
            EXPECT_EQ(test::peak(distortion.result(Output::sampler)), 0.0f);
            EXPECT_GT(distortion->getDisplayValue(DisplayValue::distortionLevel), 0.1f);
        }
    }
}

TEST_F(Distortion, EveryTypeIsBoundedAtEveryRateAndExtreme)
{
    loadTables();
    for (const float rate : {8000.0f, 11025.0f, 44100.0f, 47999.0f, 192000.0f, 352800.0f, 384000.0f})
    {
        distortion->configure(rate);
        // A square wave of amplitude 2 at 100 Hz. The rate goes into the sine too, so the pitch
        // stays the same at every sample rate.
        distortion.feed(Input::synth,
                        [=](int frame) { return std::copysign(2.0f, test::sine(kToneHz, 1.0f, rate)(frame)); });
        for (const Type type : kDistortingTypes)
            for (const auto& [drive, crunch] : {std::pair{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}})
            {
                choose(type, drive, crunch);
                // A 25th of a second is four periods of the tone: 320 frames at 8000 Hz.
                const auto tone = distortion.run(static_cast<int>(rate / 25), Output::synth, 37);
                SCOPED_TRACE(testing::Message()
                             << rate << " Hz, type " << static_cast<int>(type) << ", " << drive << ", " << crunch);
                ASSERT_TRUE(test::isFinite(tone));
                EXPECT_LT(test::peak(tone), 20.0f);
                EXPECT_GT(test::peak(tone), 0.01f);
            }
    }
}

TEST_F(Distortion, EveryTypeSoundsAsBeforeAfterSamplesThatAreNotFinite)
{
    loadTables();
    for (const Type type : kDistortingTypes)
    {
        choose(type);
        const float before = test::rms(settled());
        // Cycles through not-a-number, infinity and a huge finite value, any of which could stay
        // in a filter's memory for good.
        distortion.feed(Input::synth, [](int frame) { return std::array{NAN, INFINITY, -1e30f}[frame % 3]; });
        distortion.run(128, Output::synth);

        distortion.feed(Input::synth, test::sine(kToneHz));
        EXPECT_NEAR(test::rms(settled()), before, 0.02f * before) << static_cast<int>(type);
    }
}

TEST_F(Distortion, AResetTakesEveryCircuitBackToItsFirstStart)
{
    loadTables();
    distortion.feed(Input::synth, test::sine(kToneHz));
    for (const Type type : kDistortingTypes)
    {
        // Clears what the previous type left, so that the first run is a fair reference for the
        // one after the second reset.
        distortion->reset();
        choose(type);
        const auto first = distortion.run(9600, Output::synth);

        // Loud, and with a strong offset, which charges the circuits' capacitors.
        distortion.feed(Input::synth, [](int frame) { return 0.8f + test::sine(kToneHz, 1.0f)(frame); });
        distortion.run(24000, Output::synth);
        distortion->reset();
        distortion.feed(Input::synth, test::sine(kToneHz));
        // Compared sample by sample from the first frame, with no settling, so any state that
        // survives the reset shows.
        EXPECT_EQ(distortion.run(9600, Output::synth), first) << static_cast<int>(type);
    }
}

TEST_F(Distortion, AValueBetweenTwoTypesIsTheLowerAndNoneOrOffIsDry)
{
    const float dark = test::rms(settled());
    // Has to be cut to 0 and not rounded to 1, which would choose the next type.
    distortion.set(Parameter::type, 0.9f);
    EXPECT_NEAR(test::rms(settled()), dark, 1e-4f);

    // Frame 120 is a quarter of the tone's 480-frame period, its crest, where a dry signal must
    // equal the input exactly.
    const auto isDry = [&] { return settled()[120] == test::sine(kToneHz)(120); };
    EXPECT_FALSE(isDry());
    choose(Type::none);
    EXPECT_TRUE(isDry());
    choose(Type::overdrive);
    distortion.set(Parameter::on, 0.0f);
    EXPECT_TRUE(isDry());
}

TEST_F(Distortion, ACircuitIsSilentUntilItsTablesAreThereAndThenFadesIn)
{
    choose(Type::grunge);
    EXPECT_EQ(test::peak(settled()), 0.0f);

    loadTables();
    // These 240 frames are 5 ms and half a period, so they contain a crest of the tone, and a low
    // peak means a low gain.
    const float start = test::peak(distortion.run(240, Output::synth));
    EXPECT_LT(start, 0.2f * test::peak(settled()));
}
} // namespace
