/*
 * Feeds synthetic sines and silence to the analyser, the signal tap and the scope, then checks the
 * curve, the sample count or the trace that comes out. The analyser and the scope deliver their
 * results some time after the samples go in, so their tests poll with pumpUntil before they read
 * anything.
 */
#include "metering/Analyser.h"
#include "metering/FrequencyAxis.h"
#include "metering/TriggeredScope.h"
#include "support/Sandbox.h"
#include "support/Signals.h"

#include <gtest/gtest.h>

namespace
{
constexpr double kRate = 48000.0;

// The y axis points down, so the highest corner has the smallest y. The search starts on the floor
// at y = 80, which is therefore also the answer for an empty or flat path.
juce::Point<float> highestPoint(const Analyser& analyser)
{
    juce::Path path;
    analyser.createPath(path, {0.0f, 0.0f, 1000.0f, 80.0f});

    juce::Point<float> highest{0.0f, 80.0f};
    for (juce::Path::Iterator corner(path); corner.next();)
        if (corner.y1 < highest.y)
            highest = {corner.x1, corner.y1};
    return highest;
}

TEST(Analyser, ASinePeaksAtItsPlaceAndLevelAndSilenceEmptiesTheCurve)
{
    Analyser analyser(11);
    analyser.setup(96000, kRate);

    // 750 Hz is the centre of a bin. Half of full scale at a gain of a half is -12 dB.
    analyser.pushSamples(test::channelOf(test::makeSine(750.0, 0.5)), 0.5f);
    // 0.5 * 0.5 = 0.25 is -12.04 dB and lands at y = 12.04, so the 80 units of height span 80 dB.
    ASSERT_TRUE(test::pumpUntil([&] { return std::abs(highestPoint(analyser).y - 12.04f) < 0.1f; }));
    EXPECT_NEAR(highestPoint(analyser).x, 1000.0f * zor::frequencyAxis::positionOf(750.0f), 0.5f);
    EXPECT_TRUE(analyser.takeNewData());

    const std::array<float, 64> silence{};
    for (int i = 0; i < 1000; ++i)
        analyser.pushSamples(silence, 1.0f);
    EXPECT_TRUE(test::pumpUntil([&] { return highestPoint(analyser).y == 80.0f; }));
}

TEST(SignalTap, DropsWholeBlocksWhenFullAndRestsOnSilence)
{
    zor::SignalTap tap;
    tap.prepare(100, 20);
    const std::vector<float> sound(60, 1.0f), silence(10, 0.0f);

    EXPECT_FALSE(tap.push(silence, 1.0f));
    EXPECT_TRUE(tap.push(sound, 1.0f));
    // 60 samples are waiting and 40 places are free, so the block is refused whole. Taking part of
    // it would leave 100 ready.
    EXPECT_FALSE(tap.push(sound, 1.0f));
    for (int i = 0; i < 10; ++i)
        tap.push(silence, 1.0f);
    // After sound, silence is accepted for 20 more samples and then refused: 60 + 20 = 80,
    // although 20 places are still free.
    EXPECT_EQ(tap.getNumReady(), 80);
}

TEST(TriggeredScope, ASteadyNoteStandsStillAndClearingFlattensIt)
{
    juce::TimeSliceThread thread("scope");
    zor::TriggeredScope scope(thread);
    scope.prepare(kRate);
    thread.startThread();

    const auto traceAfter = [&](const std::function<void()>& change)
    {
        const auto before = scope.getTrace();
        change();
        // The comma operator calls refresh() on each poll before the traces are compared; the copy
        // in before must be taken ahead of the change.
        EXPECT_TRUE(test::pumpUntil([&] { return scope.refresh(), scope.getTrace() != before; }));
        return scope.getTrace();
    };

    // The same note, cut off at different places in its cycle. Its level tells one trace from the last.
    const auto first = traceAfter([&] { scope.addSamples(test::channelOf(test::makeSine(41.2, 0.5))); });
    EXPECT_NEAR(first.front(), 0.0f, 1.0e-4f);
    EXPECT_GT(first[10], 0.1f);

    // 0.5 s holds 20.6 cycles of 41.2 Hz and 0.511 s about 21.05, so the two notes end at
    // different phases, yet the traces may differ only by the factor of two in level.
    const auto later =
        traceAfter([&] { scope.addSamples(test::channelOf(test::makeSine(41.2, 0.511, kRate, 1, 1.0f))); });
    for (size_t i = 0; i < first.size(); ++i)
        ASSERT_NEAR(later[i], 2.0f * first[i], 1.0e-3f);

    EXPECT_EQ(test::peak(traceAfter([&] { scope.clear(); })), 0.0f);
}
} // namespace

TEST(TriggeredScope, AZoomedTraceIsDrawnOnEveryPixelOfTheScreen)
{
    juce::TimeSliceThread thread("scope");
    zor::TriggeredScope scope(thread);
    scope.prepare(kRate);
    scope.setBounds(0, 0, 288, 110);
    thread.startThread();

    const auto before = scope.getTrace();
    scope.addSamples(test::channelOf(test::makeSine(41.2, 0.9)));
    ASSERT_TRUE(test::pumpUntil([&] { return scope.refresh(), scope.getTrace() != before; }));

    constexpr int kZoom = 2;
    juce::Image image(juce::Image::ARGB, 288 * kZoom, 110 * kZoom, true);
    {
        juce::Graphics g(image);
        g.addTransform(juce::AffineTransform::scale(static_cast<float>(kZoom)));
        scope.paint(g);
    }

    // Where the trace climbs or falls, each column of the screen lights rows of its own; steps of a trace drawn at
    // the component's resolution light the same rows in pairs of columns.
    const auto litRows = [&](int x)
    {
        // An empty range begins at 0, and joining y to it would stretch the lit rows up to the top
        // edge, so the first lit row starts a range of its own.
        juce::Range<int> rows;
        for (int y = 0; y < image.getHeight(); ++y)
            if (image.getPixelAt(x, y).getAlpha() > 128)
                rows = rows.isEmpty() ? juce::Range<int>(y, y + 1) : rows.getUnionWith(y);
        return rows;
    };
    int repeats = 0;
    for (int x = 1; x < image.getWidth(); ++x)
        repeats += litRows(x) == litRows(x - 1) ? 1 : 0;
    // Of 576 columns fewer than 115 may repeat their neighbour; drawing in pairs of columns would
    // give about 288 repeats.
    EXPECT_LT(repeats, image.getWidth() / 5);
}
