/*
 * Makes tones, noise and a drum whose pitch and cycles follow from their formulas, and checks
 * pitch detection, note conversion and cycle analysis against them. An analysis comes from
 * analyse(), with one or two channels; shifted() then derives a variant with another steady start
 * and needs the audio passed in again. The tests share only the generators and constants, so they
 * can run in any order.
 */
#include "analysis/CycleAnalysis.h"
#include "analysis/Notes.h"
#include "analysis/PitchDetection.h"

#include <gtest/gtest.h>

namespace
{
using Status = zor::CycleAnalysis::Status;
constexpr double kRate = 44100.0;

/** A sine whose frequency and level are functions of the time in seconds. */
template <typename Hertz, typename Level>
std::vector<float> makeTone(double seconds, Hertz hertz, Level level)
{
    std::vector<float> audio(static_cast<size_t>(seconds * kRate));
    // The phase is summed from frame to frame, so a changing frequency bends the sine without a
    // jump and each moment has the pitch that hertz(t) asks for. It starts at 0, so a 55 Hz tone
    // completes a cycle every 44100 / 55 = 801.8 frames.
    double phase = 0.0;
    for (size_t i = 0; i < audio.size(); ++i)
    {
        const double time = static_cast<double>(i) / kRate;
        audio[i] = static_cast<float>(level(time) * std::sin(phase));
        phase += juce::MathConstants<double>::twoPi * hertz(time) / kRate;
    }
    return audio;
}

auto always(double value)
{
    return [value](double) { return value; };
}

std::vector<float> makeNoise(size_t frames)
{
    juce::Random random(1);
    std::vector<float> audio(frames);
    std::ranges::generate(audio, [&] { return random.nextFloat() - 0.5f; });
    return audio;
}

// True only for a whole frame number whose sample is at or above 0 while the one before it is
// below. Frame 0 fails, as nothing precedes it, and at() throws beyond the end.
bool risesThrough0At(const std::vector<float>& audio, double position)
{
    const auto frame = static_cast<size_t>(position);
    return frame == position && frame > 0 && audio.at(frame - 1) < 0.0f && audio.at(frame) >= 0.0f;
}

/** Drops from an octave and a half above 50 Hz, and decays. */
std::vector<float> makeBassDrum()
{
    return makeTone(
        1.0, [](double t) { return 50.0 + 100.0 * std::exp(-t * 25.0); }, [](double t) { return std::exp(-t * 1.5); });
}
} // namespace

TEST(PitchDetection, FindsTheFundamentalAndNothingBelow25Hertz)
{
    for (const double hertz : {32.7, 55.0, 110.0, 440.0})
    {
        // The overtone is louder than the fundamental, 0.4 against 0.3, so taking the strongest
        // partial would give an octave too high. An empty result counts as 0 Hz and fails.
        auto audio = makeTone(0.5, always(hertz), always(0.3));
        const auto overtone = makeTone(0.5, always(2 * hertz), always(0.4));
        std::ranges::transform(audio, overtone, audio.begin(), std::plus());
        EXPECT_NEAR(zor::detectPitch(audio, kRate).value_or(0.0f), hertz, 0.005 * hertz);
    }

    EXPECT_FALSE(zor::detectPitch(makeTone(1.0, always(20.0), always(0.5)), kRate));
    EXPECT_FALSE(zor::detectPitch(makeTone(1.0, always(55.0), always(0.001)), kRate));
    EXPECT_FALSE(zor::detectPitch(std::vector<float>(1000), kRate));
    EXPECT_FALSE(zor::detectPitch({}, kRate));
}

TEST(Notes, ConvertBetweenNumberNameAndFrequency)
{
    EXPECT_NEAR(zor::noteToFrequency(36), 65.406, 0.001);
    // Notes 33 and 34 are 55 Hz and 58.27 Hz. They meet halfway in pitch, at 55 * 2^(1/24) = 56.61
    // Hz, so 56.5 and 56.7 fall on either side.
    EXPECT_EQ(zor::nearestNote(56.5), 33);
    EXPECT_EQ(zor::nearestNote(56.7), 34);
    EXPECT_EQ(zor::nearestNote(0.0), 1);
    EXPECT_EQ(zor::noteName(37), "C#2");
}

TEST(CycleAnalysis, FindsTheCyclesAndALoopOfASteadyTone)
{
    const auto audio = makeTone(2.0, always(55.0), always(0.5));
    const auto analysis = zor::CycleAnalysis::analyse(audio, {}, kRate);

    ASSERT_TRUE(analysis->isValid());
    EXPECT_NEAR(analysis->fundamental, 55.0, 0.01);
    EXPECT_EQ(analysis->cyclesBefore, 0);
    // Boundary 0 lies one period in, so boundary 20 lies 21 periods in: 21 * 801.82 = 16838.2
    // frames. Boundaries can fall between frames.
    EXPECT_NEAR(analysis->boundary(20), 21 * kRate / 55.0, 0.1);
    EXPECT_NEAR(analysis->amplitude(20), 0.5f, 0.001f);

    EXPECT_EQ(analysis->loopStartCycle, 4);
    // Allows 43297 to 44101 frames, which both 54 cycles (43298) and 55 cycles (44100) of this
    // tone satisfy: about a second.
    EXPECT_NEAR(analysis->boundary(analysis->loopEndCycle) - analysis->boundary(4), kRate - 401, 402);
}

TEST(CycleAnalysis, SaysWhyThereIsNoSteadyRun)
{
    const auto tone = makeTone(1.0, always(55.0), always(0.5));
    const auto click = makeTone(1.0, always(200.0), [](double t) { return t < 0.05 ? 0.5 : 0.0; });

    // The click sounds for only 10 cycles of 200 Hz, and the last tone glides from 70 Hz to 26 Hz
    // in 0.2 s, so no stretch of it holds its pitch.
    const std::tuple<std::vector<float>, double, Status> cases[]{
        {{tone.begin(), tone.begin() + 2047}, kRate, Status::badInput},
        {tone, 7999.0, Status::badInput},
        {std::vector<float>(44100), kRate, Status::silent},
        {click, kRate, Status::tooShort},
        {makeNoise(44100), kRate, Status::noPeriod},
        {makeTone(
             0.2, [](double t) { return 70.0 - 220.0 * t; }, always(0.5)),
         kRate, Status::noSteadyStart}};

    for (const auto& [audio, rate, status] : cases)
    {
        const auto analysis = zor::CycleAnalysis::analyse(audio, {}, rate);
        EXPECT_EQ(analysis->status, status);
        EXPECT_EQ(analysis->shifted(1, audio), nullptr);
    }
}

TEST(CycleAnalysis, VariantsMoveTheSteadyStartAsFarAsTheBodyAllows)
{
    const auto audio = makeBassDrum();
    const auto main = zor::CycleAnalysis::analyse(audio, audio, kRate);
    ASSERT_TRUE(main->isValid());
    ASSERT_GT(main->cyclesBefore, 1) << "the pitch drop is the onset";
    EXPECT_NEAR(main->fundamental, 50.0, 0.1);

    EXPECT_EQ(main->shifted(0, audio), nullptr);
    for (const int shift : {-32, -1, 1, 32, 1000})
    {
        const auto variant = main->shifted(shift, audio);
        // The drum has about 50 + 100 / 25 = 54 cycles, so a shift of 1000 stops at numCycles() -
        // 3, which leaves three steady cycles.
        EXPECT_EQ(variant->cyclesBefore, std::clamp(main->cyclesBefore + shift, 0, main->numCycles() - 3));
        EXPECT_GT(variant->loopStartCycle, variant->cyclesBefore);
        EXPECT_GT(variant->loopEndCycle, variant->loopStartCycle);
        EXPECT_LT(variant->loopEndCycle, variant->numCycles());
        // 0.89 is about 1 dB down. With a decay of exp(-1.5t) the level gets there after 0.078 s,
        // some four cycles of 50 Hz, so loops in the drum have to be short.
        EXPECT_GE(variant->amplitude(variant->loopEndCycle - 1), 0.89f * variant->amplitude(variant->loopStartCycle));

        const int steadyCycles = variant->numCycles() - variant->cyclesBefore;
        // A run of three cycles gives 3 / 4 = 0 in whole numbers, so max() still moves the start
        // in by one cycle.
        EXPECT_EQ(variant->startCycle, variant->cyclesBefore + std::max(steadyCycles / 4, 1));
        EXPECT_GT(variant->endCycle, variant->startCycle);
        for (const double snapped : {variant->snapStart, variant->snapEnd})
            EXPECT_TRUE(risesThrough0At(audio, snapped)) << "shift " << shift << ": " << snapped;
    }
}

TEST(CycleAnalysis, AQuarterToThreeQuartersOfTheSteadyRunEndsOnRisingCrossingsOfTheLeftChannel)
{
    // The mix has no offset, so the cycles begin where the sine rises through 0, and the left channel earlier.
    const auto sine = makeTone(2.0, always(55.0), always(0.5));
    std::vector<float> left(sine), right(sine);
    std::ranges::for_each(left, [](float& value) { value += 0.1f; });
    std::ranges::for_each(right, [](float& value) { value -= 0.1f; });
    const auto analysis = zor::CycleAnalysis::analyse(left, right, kRate);
    ASSERT_TRUE(analysis->isValid());
    ASSERT_EQ(analysis->cyclesBefore, 0);

    const int cycles = analysis->numCycles();
    EXPECT_EQ(analysis->startCycle, cycles / 4);
    EXPECT_EQ(analysis->endCycle, 3 * cycles / 4);

    // The left channel is 0.5 * sin(x) + 0.1, which rises through 0 at x = -asin(0.2) = -0.2014.
    // Of a turn of 6.283 that is 3.2%, or 25.7 frames before the mix does.
    const double earlier = kRate / 55.0 * std::asin(0.2) / juce::MathConstants<double>::twoPi;
    EXPECT_NEAR(analysis->snapStart, analysis->boundary(analysis->startCycle) - earlier, 1.0);
    EXPECT_NEAR(analysis->snapEnd, analysis->boundary(analysis->endCycle) - earlier, 1.0);
    EXPECT_NEAR(analysis->cycles->leftAtBoundary[10], 0.1f, 0.01f);
    EXPECT_NEAR(analysis->cycles->rightAtBoundary[10], -0.1f, 0.01f);

    // The latest start leaves a run of three cycles, whose span is one cycle long.
    const auto latest = analysis->shifted(1000, left);
    EXPECT_EQ(latest->startCycle, cycles - 2);
    EXPECT_EQ(latest->endCycle, cycles - 1);
    EXPECT_NEAR(latest->snapStart, latest->boundary(cycles - 2) - earlier, 10.0);
    for (const double snapped : {latest->snapStart, latest->snapEnd})
        EXPECT_TRUE(risesThrough0At(left, snapped)) << snapped;
}
