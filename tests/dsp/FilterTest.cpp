/*
 * Tests the analogue filter from outside and against a second calculation, and the equaliser by
 * its gain. The fixture's tests measure gain, ringing and offset through a rig that feeds each
 * input from a function of the frame. `PlainLadder` works out the synth channel's output by
 * itself, and one test compares it with the module sample by sample over a second. A rig keeps its
 * module's state from one `run` to the next, while its sources start again at frame 0.
 */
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

    // The first 4800 frames let the filter settle. The other 4800 last 0.1 s and hold whole cycles
    // at the frequencies used here (5 at 50 Hz), so the rms times the root of two is the true
    // amplitude.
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
    // One row for each type, with columns for 50, 500 and 5000 Hz. Two low-pass stages pass 0.707
    // each at the cutoff, hence 0.5, and together 1 / (1 + 10²), about 0.01, a decade above it.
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
    // One unit is 48 semitones, so 0.25 doubles the cutoff to 1000 Hz, where the gain is again
    // 0.5. The pitch counts only once key follow is on: 0.5 in all is 24 semitones, or 2000 Hz.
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
    // With silent inputs a steady output can only come from the feedback's offset. The same module
    // then runs on with the fix, so a level already built up has to drain within the second.
    EXPECT_GT(filter.run(48000, Output::synth).back(), 0.05f);
    filter->setDcFix(true);
    EXPECT_NEAR(filter.run(48000, Output::synth).back(), 0.0f, 1e-4f);
}

/** The ladder read plainly: one channel, one half-step at a time, with its saturating first stage, and in single
    precision wherever the module keeps to it. It gives what the synth's channel plays fully wet. */
struct PlainLadder
{
    // The cases fill these fields by position, so their order matters; `pitch` stands last to keep
    // its default where a case leaves it out.
    const char* name;
    float rate, cutoff, resonance;
    int type;
    bool keyFollow, dcFix;
    test::Source signal, modulation;
    float pitch = 0.0f;

    std::vector<float> run(int numFrames) const
    {
        // Weights of the stage input, the first stage and the second. Type 0 is the second stage
        // alone, type 1 twice the difference of the two, and type 2 is u - 2 t1 + t2, a two-stage
        // high-pass.
        constexpr std::array<std::array<double, 3>, 3> kMix{{{0, 0, 1}, {0, 2, -2}, {1, -2, 1}}};
        // Close to tanh for small arguments: 1 gives 28 / 36 = 0.778, and 3 gives exactly 1.
        // Nothing clamps it, so beyond 3 it goes on rising.
        const auto sat = [](double x) { return x * (27 + x * x) / (27 + 9 * x * x); };
        // The rate is doubled by the factor 0.5 because a frame has two half-steps. For 500 Hz at
        // 48000, v is 0.0052 and the gain about 646; times 5e-5, a stage moves about 0.032 of the
        // way per half-step.
        const auto gainFor = [this](float hertz)
        {
            const float v = hertz * (1.0f / rate) * 0.5f;
            const auto warp = static_cast<float>(0.9988 - 0.649 * v + 0.4955 * v * v + 1.873 * v * v * v);
            return static_cast<float>((1.0 - std::exp(v * 0.5 * warp * -6.28318)) * 40000.0);
        };

        double g = gainFor(cutoff), feedback = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0, s4 = 0.0;
        float dc = 0.0f;
        std::vector<float> out;
        for (int start = 0; start < numFrames; start += kMaxSubBlockFrames)
        {
            const float m = modulation(start) + (keyFollow ? pitch : 0.0f);
            // 1.0594631 is a semitone, so an m of 0.25 is an octave. In the first case below, `g`
            // starts at the uncapped 20000 Hz and is then drawn down to the cap.
            const float fc = std::min(cutoff * std::pow(1.0594631f, 48.0f * m), 12428.848f);
            const auto k = static_cast<float>(resonance * 4.01);
            const float fc2 = fc * fc, fc3 = fc2 * fc, fc4 = fc3 * fc;
            const auto q =
                static_cast<float>(1.0003 + 4.1825e-5 * fc - 1.9622e-9 * fc2 + 2.0765e-14 * fc3 - 1.2589e-18 * fc4);
            // With the fix, the offset is zero up to a resonance of 0.7 and grows to 0.1 at full:
            // 0.85 gives 0.05. Without it, the offset is 0.1 throughout.
            const double offset = dcFix ? 0.1f * std::clamp((k / 4.01f - 0.7f) / 0.3f, 0.0f, 1.0f) : 0.1;
            const double target = gainFor(fc);
            const auto advance = [&] { g += (target - g) * static_cast<double>(0.01f); };

            const int n = std::min(kMaxSubBlockFrames, numFrames - start);
            // Both channels share one gliding gain, so the other channel's 2n half-steps move it
            // before this one starts. Without them the glide would lag behind the module's.
            for (int i = 0; i < 2 * n; ++i) // the sampler's channel goes first
                advance();
            for (int i = 0; i < n; ++i)
            {
                const double x = signal(start + i);
                // Each stage takes the value its predecessor has just reached, so the order of
                // these updates matters. The third and fourth stages are heard only through the
                // feedback.
                const auto halfStep = [&](double u, double& t1, double& t2, double& t3, double& t4)
                {
                    advance();
                    const double a = g * static_cast<double>(5e-5f);
                    t1 += g * (sat(5e-5 * u) - sat(5e-5 * t1));
                    t2 += a * (t1 - t2);
                    t3 += a * (t2 - t3);
                    t4 += a * (t3 - t4);
                    return static_cast<float>(kMix[type][0] * u + kMix[type][1] * t1 + kMix[type][2] * t2);
                };
                // Each half-step is fed back the mean of the two latest fourth-stage values: here
                // the one before the frame and the one in its middle, while `feedback` keeps the
                // mean for the next frame's first half. The added 0.5 x makes up for level lost to
                // resonance: at k = 4 a slow input comes out near 3/5 instead of 1/5.
                const double previous = s4;
                const float first = halfStep(x + (0.5 * x - feedback) * k * q, s1, s2, s3, s4);
                const double middle = s4;
                const float second =
                    halfStep(x + (0.5 * x - sat(0.5 * (previous + middle) - offset)) * k * q, s1, s2, s3, s4);
                feedback = sat(0.5 * (middle + s4) - offset);
                float y = 0.5f * (first + second);
                if (dcFix)
                {
                    // A one-pole follower of about 1 Hz, updated before it is subtracted. At 48000
                    // it moves 0.00013 of the way per frame.
                    dc += (y - dc) * 6.2831855f / rate;
                    y -= dc;
                }
                out.push_back(y);
            }
        }
        return out;
    }
};

TEST(LadderState, PlaysAsThePlainReadingOfItsSteps)
{
    const auto saw = [](int frame) { return static_cast<float>(frame % 480) / 240.0f - 1.0f; };
    const auto square = [](int frame) { return frame % 400 < 200 ? 0.7f : -0.7f; };
    const auto impulse = [](int frame) { return frame == 0 ? 1.0f : 0.0f; };
    const auto sweep = [](int frame) { return 0.2f * static_cast<float>(std::sin(frame * 1.7e-4)); };
    // A ladder that rings on its own holds its phase, so that any other rounding of its tuning shows within the
    // second. Driven, it forgets, and agrees to the last few bits.
    const std::array<std::pair<PlainLadder, double>, 4> cases{{
        {{"ringing high on its own", 48000.0f, 20000.0f, 1.0f, 0, false, false, impulse, test::constant(0.0f)}, -55.0},
        {{"swept low, with the keys", 44100.0f, 200.0f, 0.9f, 0, true, true, saw, sweep, -0.25f}, -120.0},
        {{"band", 96000.0f, 2000.0f, 0.5f, 1, false, false, square, sweep}, -120.0},
        {{"high-pass at full resonance", 48000.0f, 500.0f, 1.0f, 2, false, true, square, test::constant(0.0f)}, -120.0},
    }};
    for (const auto& [plain, limitDb] : cases)
    {
        test::ModuleRig<ZOR_AnalogFilter> filter;
        filter.set(ZOR_AnalogFilter::Parameter::cutoff, plain.cutoff);
        filter.set(ZOR_AnalogFilter::Parameter::resonance, plain.resonance);
        filter.set(ZOR_AnalogFilter::Parameter::type, static_cast<float>(plain.type));
        filter.set(ZOR_AnalogFilter::Parameter::keyFollow, plain.keyFollow ? 1.0f : 0.0f);
        filter.set(ZOR_AnalogFilter::Parameter::synthDryWet, 1.0f);
        filter->setDcFix(plain.dcFix);
        filter.feed(ZOR_AnalogFilter::Input::synth, plain.signal);
        filter.feed(ZOR_AnalogFilter::Input::modulation, plain.modulation);
        filter.feed(ZOR_AnalogFilter::Input::pitch, test::constant(plain.pitch));
        filter.feed(ZOR_AnalogFilter::Input::ampEnvelope, test::constant(1.0f));
        filter->configure(plain.rate);

        const int numFrames = static_cast<int>(plain.rate);
        const auto played = filter.run(numFrames, ZOR_AnalogFilter::Output::synth);
        const auto expected = plain.run(numFrames);
        double error = 0.0, energy = 0.0;
        for (int i = 0; i < numFrames; ++i)
        {
            error += std::pow(played[i] - expected[i], 2.0);
            energy += std::pow(expected[i], 2.0);
        }
        // The power of the difference against that of the expected signal; -120 dB is a millionth
        // in amplitude. An exact match gives minus infinity, which passes.
        EXPECT_LT(10.0 * std::log10(error / energy), limitDb) << plain.name;
    }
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
    // The two runs hear the same input and differ only in the sampler's amount, so exact equality
    // can be asked for.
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
    // At a rate of 32000 the high cut of 20000 Hz lies above half the rate, and the sound must
    // still pass at full level.
    EXPECT_NEAR(gainAt(1000.0, 20000.0f, 32000.0f), 1.0f, 0.001f);
}
} // namespace
