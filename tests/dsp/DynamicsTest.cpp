/*
 * Checks the compressor's and limiter's gain against levels worked out by hand, and the widener
 * against a plain model of its design. The two fixtures run their module for 4800 frames before
 * the test's own signal is fed, so that tests begin from a settled state. Steady inputs make the
 * expected gain easy to compute, while ramps and delays are checked at frames counted from the
 * lookahead. The widener test sends the same noise through both versions and compares the energy
 * of their difference.
 */
#include "dsp/Compressor.h"
#include "dsp/Limiter.h"
#include "dsp/ModuleRig.h"

#include <gtest/gtest.h>

#include <deque>

namespace
{
// About 5 ms at 48 kHz, and the delay expected of both the compressor and the limiter.
constexpr int kLookaheadFrames = 239;

class Compressor : public testing::Test
{
protected:
    using Input = ZOR_Compressor::Input;
    using Output = ZOR_Compressor::Output;
    using Parameter = ZOR_Compressor::Parameter;

    Compressor()
    {
        // With these settings a full-scale input is 20 dB over the threshold and a ratio of 4
        // leaves 5 dB of that, which gives the 15 dB of reduction the tests expect.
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
    // Halfway through the lookahead half of the reduction is reached, 7.5 of 15 dB, so the ramp is
    // even in decibels. The 3 dB are the output gain.
    EXPECT_NEAR(toDb(loud[kLookaheadFrames / 2]), 3.0f - 7.5f, 0.5f);
    EXPECT_NEAR(toDb(loud.back()), 3.0f - 15.0f, 0.01f);
    EXPECT_NEAR(compressor->getDisplayValue(DisplayValue::compressorGainDb), -15.0f, 0.01f);
    EXPECT_NEAR(compressor->getDisplayValue(DisplayValue::compressorInputDb), 0.0f, 0.01f);

    // This is -40 dB, below the threshold, so the reduction should go away altogether.
    compressor.feed(Input::synth, test::constant(0.01f));
    const auto quiet = compressor.run(9600, Output::synth);
    // The release of 10 ms is 480 frames. That long after the quiet part leaves the lookahead, 15
    // dB has decayed to 15 / e, about 5.5 dB, and the output is near -2.5 dB relative to its
    // input.
    EXPECT_NEAR(toDb(quiet[kLookaheadFrames + 480] / 0.01f), 3.0f - 15.0f / std::numbers::e, 0.1f);
    EXPECT_NEAR(toDb(quiet.back() / 0.01f), 3.0f, 1e-4f);
}

TEST_F(Compressor, WithTheSidechainOnOnlyTheSamplerDucks)
{
    compressor.set(Parameter::sidechainOn, 1.0f);
    // The synth is at full scale but the sampler has no input yet, so nothing may be reduced.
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
    // The two inputs add up to 0.5, apart from one frame that jumps to 8.25.
    limiter.feed(Input::sampler, [](int frame) { return frame == 1000 ? 8.0f : 0.25f; });

    const auto limited = limiter.run(96000, Output::left);
    EXPECT_LE(test::peak(limited), 1.0f);
    EXPECT_NEAR(limited.back(), 0.9931f, 1e-4f);
    EXPECT_EQ(limited, limiter.result(Output::right));
    // The sum of 0.5 is -6.02 dB, and raising the threshold of -12 dB to full scale lifts it to
    // 5.98 dB. The output of 0.9931 is -0.06 dB, so the reduction is 6.04 dB.
    EXPECT_NEAR(limiter->getDisplayValue(DisplayValue::limiterSecondStage), -6.04f, 0.05f);
}

TEST_F(Limiter, AtTheTopOfItsRangeOnlyDelays)
{
    // The input below peaks at 4, far over full scale, and still has to come out bit for bit, 239
    // frames late.
    start(3.0f, 1.0f);
    const auto input = test::sine(50.0, 4.0f);
    limiter.feed(Input::synth, input);

    const auto output = limiter.run(2000, Output::left);
    for (int frame = 0; frame < 2000; ++frame)
        ASSERT_EQ(output[frame], frame < kLookaheadFrames ? 0.0f : input(frame - kLookaheadFrames));
}

TEST_F(Limiter, WidensTheTrebleAndLeavesTheBassInTheMiddle)
{
    // A width of 0 is the widest setting and 1 is closed. The threshold of 3 dB keeps the limiting
    // out of the measurement.
    start(3.0f, 0.0f);
    const auto sideLevel = [&](double hertz)
    {
        limiter.feed(Input::synth, test::sine(hertz));
        auto side = limiter.run(9600, Output::left);
        // Subtracting right from left cancels whatever is in the middle and leaves the side signal
        // alone.
        std::ranges::transform(side, limiter.result(Output::right), side.begin(), std::minus{});
        return test::rms(test::secondHalf(side));
    };
    EXPECT_LT(sideLevel(50.0), 0.001f);
    EXPECT_GT(sideLevel(1020.0), 0.05f);
}
/** The widener as it is designed: a high-pass before five bands, made with the framework's own filters, of which each
    side takes the odd bands at once and the even ones late, or the other way round. */
class WidenerModel
{
public:
    explicit WidenerModel(double rate)
    {
        using Coefficients = juce::dsp::IIR::Coefficients<float>;
        preFilter.coefficients = Coefficients::makeHighPass(rate, 300.0f, 2.1f);
        const std::array<std::tuple<bool, float, float, float>, 5> kBands{{{false, 500.0f, 1.1f, 0.03f},
                                                                           {false, 1000.0f, 2.1f, 0.025f},
                                                                           {false, 4000.0f, 2.1f, 0.022f},
                                                                           {false, 6000.0f, 2.1f, 0.02f},
                                                                           {true, 9600.0f, 0.707f, 0.018f}}};
        for (size_t i = 0; i < kBands.size(); ++i)
        {
            const auto [isHighPass, hertz, q, seconds] = kBands[i];
            bands[i].coefficients =
                isHighPass ? Coefficients::makeHighPass(rate, hertz, q) : Coefficients::makeBandPass(rate, hertz, q);
            // The product is cut, not rounded, and the float 0.03 lies just under its decimal
            // value: at 48 kHz the first line holds 1439 zeros, not 1440.
            delays[i].assign(static_cast<size_t>(static_cast<double>(seconds) * rate), 0.0f);
        }
    }

    std::pair<float, float> process(float mono, float width)
    {
        const float treble = preFilter.processSample(mono);
        std::array<float, 5> early, late;
        for (size_t i = 0; i < bands.size(); ++i)
        {
            early[i] = bands[i].processSample(treble);
            // Pushing before reading makes the delay exactly the line's initial length, and the
            // pop below keeps that length constant.
            delays[i].push_back(early[i]);
            late[i] = delays[i].front();
            delays[i].pop_front();
        }

        // Moves 0.5 % of the remaining way each sample, towards 0.9 when the width is 0 and
        // towards 0 when it is 1, so a change of width does not click.
        k -= (k - 0.9f * (1.0f - width)) * 0.005f;
        const float first = early[0] + late[1] + early[2] + late[3] + early[4];
        const float second = late[0] + early[1] + late[2] + early[3] + late[4];
        // With k at 0 these are 1, 0 and 1, and both sides get the mono signal unchanged. Fully
        // open, k is 0.9 and they are 0.955, 0.36 and 0.775.
        const double a = 1.0 - 0.05 * k, b = 0.4 * k, c = 1.0 - 0.25 * k;
        return {static_cast<float>(c * (a * mono + b * (first + 0.2 * k * second))),
                static_cast<float>(c * (a * mono + b * (second + 0.2 * k * first)))};
    }

private:
    juce::dsp::IIR::Filter<float> preFilter;
    std::array<juce::dsp::IIR::Filter<float>, 5> bands;
    std::array<std::deque<float>, 5> delays;
    float k = 0.0f;
};

TEST(Widener, SpreadsAsDesignedFromTheMomentItOpens)
{
    constexpr double kRate = 48000.0;
    Widener widener;
    widener.prepare(kRate);
    WidenerModel model(kRate);

    // A fixed seed gives the same noise on every run.
    juce::Random random(3);
    double error = 0.0, energy = 0.0;
    // The 0.04 s that are compared, 1920 frames, cover the opening itself, as k gets most of its
    // way in a few hundred samples.
    const int opening = static_cast<int>(0.5 * kRate), end = opening + static_cast<int>(0.04 * kRate);
    for (int start = 0; start < end; start += kMaxSubBlockFrames)
    {
        // Closed for half a second, and then as wide as it goes.
        const float width = start < opening ? 1.0f : 0.0f;
        ZOR_AudioBuffer mono, left, right;
        std::ranges::generate(mono, [&] { return random.nextFloat() - 0.5f; });
        widener.process(mono.data(), width, left.data(), right.data(), kMaxSubBlockFrames);

        for (int i = 0; i < kMaxSubBlockFrames; ++i)
        {
            // The model also runs while closed, though nothing is compared then, so its filters
            // and delay lines hold the noise of that time when the width opens.
            const auto [modelLeft, modelRight] = model.process(mono[i], width);
            if (start >= opening)
            {
                error += std::pow(left[i] - modelLeft, 2) + std::pow(right[i] - modelRight, 2);
                energy += std::pow(modelLeft, 2) + std::pow(modelRight, 2);
            }
        }
    }
    // The energy of the error has to be under a hundred-millionth of the model's.
    EXPECT_LT(10.0 * std::log10(error / energy), -80.0);
}
} // namespace
