#include "dsp/AnalogFilter.h"
#include "dsp/Eq.h"
#include "dsp/ModuleRig.h"

#include <gtest/gtest.h>

namespace
{
class Ladder : public testing::Test
{
protected:
    using Input = ZOR_AnalogFilter::Input;
    using Output = ZOR_AnalogFilter::Output;
    using Parameter = ZOR_AnalogFilter::Parameter;

    Ladder()
    {
        filter.set(Parameter::cutoff, 500.0f);
        filter.set(Parameter::synthDryWet, 1.0f);
        filter.feed(Input::ampEnvelope, test::constant(1.0f));
        filter->configure(48000.0f);
    }

    float gainAt(double hertz, Output channel = Output::synth)
    {
        filter.feed(Input::sampler, test::sine(hertz, 0.1f));
        filter.feed(Input::synth, test::sine(hertz, 0.1f));
        return test::rms(test::secondHalf(filter.run(9600, channel))) * std::numbers::sqrt2_v<float> / 0.1f;
    }

    test::ModuleRig<ZOR_AnalogFilter> filter;
};

TEST_F(Ladder, EachTypePassesItsBandAndADryChannelIsLeftAlone)
{
    const std::array<std::array<float, 3>, 3> gains{{{1.0f, 0.5f, 0.01f}, {0.2f, 1.0f, 0.2f}, {0.01f, 0.5f, 0.93f}}};
    for (int type = 0; type < 3; ++type)
    {
        filter.set(Parameter::type, static_cast<float>(type));
        EXPECT_NEAR(gainAt(50.0), gains[type][0], 0.03f) << type;
        EXPECT_NEAR(gainAt(500.0), gains[type][1], 0.03f) << type;
        EXPECT_NEAR(gainAt(5000.0), gains[type][2], 0.03f) << type;
        EXPECT_NEAR(gainAt(5000.0, Output::sampler), 1.0f, 1e-4f);
    }
}

TEST_F(Ladder, TheEnvelopeAndTheKeysMoveTheCutoff)
{
    filter.feed(Input::modulation, test::constant(0.25f));
    filter.feed(Input::pitch, test::constant(0.25f));
    EXPECT_NEAR(gainAt(1000.0), 0.5f, 0.03f);
    filter.set(Parameter::keyFollow, 1.0f);
    EXPECT_NEAR(gainAt(2000.0), 0.5f, 0.04f);
}

TEST_F(Ladder, FullResonanceRingsAtTheCutoffUntilTheEnvelopeCloses)
{
    filter.set(Parameter::resonance, 1.0f);
    const auto ringing = filter.run(48000, Output::synth);
    EXPECT_NEAR(test::frequencyOf(test::secondHalf(ringing)), 500.0, 15.0);

    filter.feed(Input::ampEnvelope, test::constant(0.0f));
    EXPECT_EQ(test::peak(filter.run(64, Output::synth)), 0.0f);
}

TEST_F(Ladder, TheDcFixRemovesTheFeedbacksOffset)
{
    filter.set(Parameter::resonance, 0.5f);
    EXPECT_GT(filter.run(48000, Output::synth).back(), 0.05f);
    filter->setDcFix(true);
    EXPECT_NEAR(filter.run(48000, Output::synth).back(), 0.0f, 1e-4f);
}

TEST(LadderState, FollowsItsInputWhileNoChannelHearsIt)
{
    // A resonant ladder low down holds its past for seconds. Turned up after a rest, a channel must find it where
    // it would be had the other channel been listening all along.
    const auto makeFilter = [](float samplerAmount)
    {
        auto filter = std::make_unique<test::ModuleRig<ZOR_AnalogFilter>>();
        filter->set(ZOR_AnalogFilter::Parameter::cutoff, 30.0f);
        filter->set(ZOR_AnalogFilter::Parameter::resonance, 1.0f);
        filter->set(ZOR_AnalogFilter::Parameter::samplerDryWet, samplerAmount);
        filter->feed(ZOR_AnalogFilter::Input::ampEnvelope, test::constant(1.0f));
        for (const auto channel : {ZOR_AnalogFilter::Input::sampler, ZOR_AnalogFilter::Input::synth})
            filter->feed(channel, [](int frame) { return frame % 872 < 436 ? 0.5f : -0.5f; });
        (*filter)->configure(48000.0f);
        filter->run(48000, ZOR_AnalogFilter::Output::synth);
        filter->set(ZOR_AnalogFilter::Parameter::synthDryWet, 1.0f);
        return filter->run(24000, ZOR_AnalogFilter::Output::synth);
    };
    const auto listened = makeFilter(1.0f);
    const auto unheard = makeFilter(0.0f);

    float largestDifference = 0.0f;
    for (size_t i = 0; i < listened.size(); ++i)
        largestDifference = std::max(largestDifference, std::abs(listened[i] - unheard[i]));
    EXPECT_EQ(largestDifference, 0.0f);
}

TEST(Eq, IsThreeDecibelsDownAtItsCornersAndPassesSoundAtALowRate)
{
    const auto gainAt = [](double hertz, float highCutHz, float rate)
    {
        test::ModuleRig<ZOR_Eq> eq;
        eq.set(ZOR_Eq::Parameter::lowCut, 100.0f);
        eq.set(ZOR_Eq::Parameter::highCut, highCutHz);
        eq->configure(rate);
        eq.feed(ZOR_Eq::Input::right, test::sine(hertz, std::numbers::sqrt2_v<float>, rate));
        return test::rms(test::secondHalf(eq.run(static_cast<int>(rate), ZOR_Eq::Output::right)));
    };
    EXPECT_NEAR(gainAt(100.0, 20000.0f, 44100.0f), 0.7071f, 0.001f);
    EXPECT_NEAR(gainAt(20000.0, 20000.0f, 44100.0f), 0.7071f, 0.001f);
    EXPECT_NEAR(gainAt(1000.0, 20000.0f, 32000.0f), 1.0f, 0.001f);
}
} // namespace
