/*
 * Checks the analogue oscillator's shapes for aliasing, pitch and level, and for clicks at note
 * starts and shape changes. The tests go through `play`, which sets shape and pitch and renders on
 * one module configured at 48000. That module is never reset within a test, so a tone continues
 * from where the last call left it, and the phase and crossover tests build on this.
 */
#include "dsp/AnalogOscillator.h"
#include "dsp/ModuleRig.h"
#include "dsp/blocks/Units.h"

#include <gtest/gtest.h>
#include <juce_dsp/juce_dsp.h>

namespace
{
using Input = ZOR_AnalogOscillator::Input;
using Parameter = ZOR_AnalogOscillator::Parameter;
using Shape = ZOR_AnalogOscillator::Shape;

constexpr double kMiddleCHz = 261.63;

class Oscillator : public testing::Test
{
protected:
    Oscillator() { oscillator->configure(48000.0f); }

    test::Samples play(Shape shape, double hertz, int numFrames)
    {
        oscillator.set(Parameter::waveType, static_cast<float>(shape));
        // Pitch is in units of four octaves from middle C: 200 Hz is log2(200 / 261.63) / 4, about
        // -0.097.
        oscillator.feed(Input::pitch, test::constant(static_cast<float>(std::log2(hertz / kMiddleCHz) / 4)));
        return oscillator.run(numFrames, 0);
    }

    test::ModuleRig<ZOR_AnalogOscillator> oscillator;
};

/** The strongest line below 16 kHz that is no harmonic, against the fundamental. */
float worstAliasDb(test::Signal signal, int order, double hertz)
{
    // The window spreads each line over its neighbours, so bins this near a harmonic are left out:
    // 8 * 48000 / 32768 is 11.7 Hz to either side.
    constexpr double kWindowReachBins = 8.0;
    const size_t size = size_t{1} << order;
    // JUCE's transform works in place and needs room for twice its size.
    std::vector<float> bins(2 * size);
    std::copy_n(signal.begin(), size, bins.begin());
    juce::dsp::WindowingFunction<float>(size, juce::dsp::WindowingFunction<float>::kaiser, true, 16.0f)
        .multiplyWithWindowingTable(bins.data(), size);
    juce::dsp::FFT(order).performFrequencyOnlyForwardTransform(bins.data());

    const double binHz = 48000.0 / static_cast<double>(size);
    float worst = 0.0f;
    // The remainder is the distance to the nearest multiple of the fundamental, zero included, so
    // a constant offset does not count as an alias.
    for (size_t bin = 0; static_cast<double>(bin) * binHz < 16000.0; ++bin)
        if (std::abs(std::remainder(static_cast<double>(bin) * binHz, hertz)) > kWindowReachBins * binHz)
            worst = std::max(worst, bins[bin]);
    return juce::Decibels::gainToDecibels(worst / bins[static_cast<size_t>(std::lround(hertz / binHz))], -200.0f);
}

TEST_F(Oscillator, EdgedShapesAreBandLimited)
{
    constexpr int kOrder = 15;
    float worst = -200.0f;
    for (const Shape shape : {Shape::triangle, Shape::saw, Shape::square})
        for (const double hertz : {55.0, 233.08, 622.25, 830.61, 987.77, 999.1})
        {
            // Of the 2 << 15 frames played, the second half is exactly the 32768 that the
            // transform copies.
            const float aliasDb = worstAliasDb(test::secondHalf(play(shape, hertz, 2 << kOrder)), kOrder, hertz);
            EXPECT_LT(aliasDb, -70.0f) << "shape " << static_cast<int>(shape) << " at " << hertz << " Hz";
            worst = std::max(worst, aliasDb);
        }
    RecordProperty("worstAliasDb", static_cast<int>(worst));
}

TEST_F(Oscillator, EachShapeHasItsPitchAndLevel)
{
    const std::pair<Shape, float> levels[]{
        {Shape::sine, 0.7071f}, {Shape::triangle, 0.5629f}, {Shape::saw, 0.5312f}, {Shape::square, 0.725f}};
    for (const auto& [shape, rms] : levels)
    {
        // An octave down and twelve semitones up cancel, so the tone must still be at 200 Hz.
        oscillator.set(Parameter::octave, -1.0f);
        oscillator.set(Parameter::pitch, 12.0f);
        const auto tone = play(shape, 200.0, 48000);
        EXPECT_NEAR(test::frequencyOf(test::secondHalf(tone)), 200.0, 0.1);
        EXPECT_NEAR(test::rms(test::secondHalf(tone)), rms, 0.01);
    }
}

TEST_F(Oscillator, ThePitchEnvelopeActsOnceOnTheSineAndTwiceOnTheOthersUpToTheirCap)
{
    // A sixth is one octave for the sine, 100 to 200 Hz, and two for the triangle, 100 to 400.
    // From 1000 Hz two octaves would reach 4000, but the cap holds the tone at 2058.
    oscillator.feed(Input::modulation, test::constant(1.0f / 6));
    EXPECT_NEAR(test::frequencyOf(play(Shape::sine, 100.0, 24000)), 200.0, 0.5);
    EXPECT_NEAR(test::frequencyOf(play(Shape::triangle, 100.0, 24000)), 400.0, 0.5);
    EXPECT_NEAR(test::frequencyOf(play(Shape::triangle, 1000.0, 24000)), 2058.0, 0.5);
}

TEST_F(Oscillator, ANoteStartResetsThePhaseOnlyWhenThatCannotClick)
{
    oscillator.set(Parameter::phaseResetOn, 1.0f);
    oscillator.feed(Input::gate,
                    [](int frame) { return zor::gateCode(frame == 100 ? zor::Gate::start : zor::Gate::held); });

    for (const auto& [hold, resets] :
         {std::pair{zor::PhaseHold{false, false}, true}, {{true, false}, false}, {{true, true}, true}})
    {
        oscillator->setPhaseHold(hold);
        // A cycle takes 480 frames. The second case begins 50 frames after the first one's reset,
        // so with no reset of its own its frame 100 lies at 150 / 480 of a cycle, far from zero.
        EXPECT_EQ(play(Shape::sine, 100.0, 150)[100] == 0.0f, resets);
    }
}
TEST_F(Oscillator, AShapeChosenWhileItPlaysCrossesOverWithoutAClick)
{
    constexpr double kHertz = 47.0; // which leaves the switch at no zero crossing
    constexpr std::array kShapes{Shape::sine, Shape::triangle, Shape::saw, Shape::square};
    for (const Shape from : kShapes)
        for (const Shape to : kShapes)
        {
            if (from == to)
                continue;

            // The crossing holds the two frames before the switch, so that a step at the switch itself shows.
            const auto lead = play(from, kHertz, 9600);
            test::Samples crossing(lead.end() - 2, lead.end());
            std::ranges::copy(play(to, kHertz, 960), std::back_inserter(crossing));
            const float before = test::largestBend(test::secondHalf(lead));
            // Played after the crossing, so this is the new shape's own bend. Edged shapes bend
            // sharply by themselves, hence a limit relative to the sharper of the two.
            const float after = test::largestBend(play(to, kHertz, 4800));
            EXPECT_LT(test::largestBend(crossing), 3.0f * std::max(before, after))
                << static_cast<int>(from) << " to " << static_cast<int>(to);
        }
}
} // namespace
