#include "dsp/Compressor.h"
#include "dsp/Limiter.h"
#include "dsp/ModuleRig.h"

#include <gtest/gtest.h>

namespace
{
constexpr int kLookaheadFrames = 239;

class Compressor : public testing::Test
{
protected:
    using Input = ZOR_Compressor::Input;
    using Output = ZOR_Compressor::Output;
    using Parameter = ZOR_Compressor::Parameter;

    Compressor()
    {
        compressor.set(Parameter::threshold, -20.0f);
        compressor.set(Parameter::ratio, 4.0f);
        compressor.set(Parameter::release, 10.0f);
        for (const auto parameter : {Parameter::on, Parameter::samplerDryWet, Parameter::synthDryWet})
            compressor.set(parameter, 1.0f);
        compressor->configure(48000.0f);
        compressor.run(4800, Output::synth);
        compressor.feed(Input::synth, test::constant(1.0f));
    }

    static float toDb(float gain) { return juce::Decibels::gainToDecibels(gain); }

    test::ModuleRig<ZOR_Compressor> compressor;
};

TEST_F(Compressor, RampsIntoItsReductionAndReleasesCompletely)
{
    compressor.set(Parameter::outGain, 3.0f);
    const auto loud = compressor.run(9600, Output::synth);
    EXPECT_NEAR(toDb(loud[kLookaheadFrames / 2]), 3.0f - 7.5f, 0.5f);
    EXPECT_NEAR(toDb(loud.back()), 3.0f - 15.0f, 0.01f);
    EXPECT_NEAR(compressor->getDisplayValue(DisplayValue::compressorGainDb), -15.0f, 0.01f);
    EXPECT_NEAR(compressor->getDisplayValue(DisplayValue::compressorInputDb), 0.0f, 0.01f);

    compressor.feed(Input::synth, test::constant(0.01f));
    const auto quiet = compressor.run(9600, Output::synth);
    EXPECT_NEAR(toDb(quiet[kLookaheadFrames + 480] / 0.01f), 3.0f - 15.0f / std::numbers::e, 0.1f);
    EXPECT_NEAR(toDb(quiet.back() / 0.01f), 3.0f, 1e-4f);
}

TEST_F(Compressor, WithTheSidechainOnOnlyTheSamplerDucks)
{
    compressor.set(Parameter::sidechainOn, 1.0f);
    EXPECT_EQ(compressor.run(4800, Output::synth).back(), 1.0f);

    compressor.feed(Input::sampler, test::constant(1.0f));
    EXPECT_NEAR(toDb(compressor.run(4800, Output::synth).back()), -15.0f, 0.01f);

    compressor.set(Parameter::on, 0.0f);
    EXPECT_EQ(compressor.run(4800, Output::synth).back(), 1.0f);
}

class Limiter : public testing::Test
{
protected:
    using Input = ZOR_Limiter::Input;
    using Output = ZOR_Limiter::Output;
    using Parameter = ZOR_Limiter::Parameter;

    void start(float thresholdDb, float width)
    {
        limiter.set(Parameter::threshold, thresholdDb);
        limiter.set(Parameter::width, width);
        limiter->configure(48000.0f);
        limiter.run(4800, Output::left);
    }

    test::ModuleRig<ZOR_Limiter> limiter;
};

TEST_F(Limiter, RaisesTheThresholdToFullScaleAndLetsNoJumpPassIt)
{
    start(-12.0f, 1.0f);
    limiter.feed(Input::vmox, test::constant(0.25f));
    limiter.feed(Input::sampler, [](int frame) { return frame == 1000 ? 8.0f : 0.25f; });

    const auto limited = limiter.run(96000, Output::left);
    EXPECT_LE(test::peak(limited), 1.0f);
    EXPECT_NEAR(limited.back(), 0.9931f, 1e-4f);
    EXPECT_EQ(limited, limiter.result(Output::right));
    EXPECT_NEAR(limiter->getDisplayValue(DisplayValue::limiterSecondStage), -6.04f, 0.05f);
}

TEST_F(Limiter, AtTheTopOfItsRangeOnlyDelays)
{
    start(3.0f, 1.0f);
    const auto input = test::sine(50.0, 4.0f);
    limiter.feed(Input::synth, input);

    const auto output = limiter.run(2000, Output::left);
    for (int frame = 0; frame < 2000; ++frame)
        ASSERT_EQ(output[frame], frame < kLookaheadFrames ? 0.0f : input(frame - kLookaheadFrames));
}

TEST_F(Limiter, WidensTheTrebleAndLeavesTheBassInTheMiddle)
{
    start(3.0f, 0.0f);
    const auto sideLevel = [&](double hertz)
    {
        limiter.feed(Input::synth, test::sine(hertz));
        auto side = limiter.run(9600, Output::left);
        std::ranges::transform(side, limiter.result(Output::right), side.begin(), std::minus{});
        return test::rms(test::secondHalf(side));
    };
    EXPECT_LT(sideLevel(50.0), 0.001f);
    EXPECT_GT(sideLevel(1020.0), 0.05f);
}
} // namespace
