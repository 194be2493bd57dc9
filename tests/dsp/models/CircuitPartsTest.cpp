/*
 * Checks the parts around a circuit model by comparing them with results worked out independently.
 * The resampler is run up to the circuit's rate and back, then one way at a time with tones inside
 * and outside the band, and its output is compared with the same tone at a delayed position. The
 * clipper is fed currents that jump, and its voltages are put back into the circuit's equation to
 * see that the currents add up.
 */
#include "dsp/models/DiodeClipper.h"
#include "dsp/models/SincResampler.h"

#include <gtest/gtest.h>

#include <numbers>

namespace
{
using zor::Stereo;

TEST(SincResampler, GoesUpAndDownWithoutLosingAFrameAtAnyRate)
{
    constexpr int kLargestBlock = 64;
    for (const int rate : {8000, 44100, 47999, 48000, 192000, 352800, 384000})
    {
        // The division rounds down, so one more frame makes room for the fraction that some blocks
        // yield.
        std::vector<Stereo> between(kLargestBlock * zor::kCircuitRate / rate + 1);
        ZOR_SincResampler up, down;
        up.prepare(rate, zor::kCircuitRate, kLargestBlock);
        down.prepare(zor::kCircuitRate, rate, static_cast<int>(between.size()));

        const double ratio = static_cast<double>(zor::kCircuitRate) / rate;
        // Each pass delays by one kernel side, counted in its own source frames, and the second is
        // divided by the ratio to count in outer frames. At a ratio of 2 that is 6 + 12 / 2 = 12
        // frames.
        const double latency =
            std::ceil(6.0 * std::max(1.0, 1.0 / ratio)) + std::ceil(6.0 * std::max(1.0, ratio)) / ratio;
        const auto tone = [](double frame) { return Stereo{std::sin(0.1 * frame), std::cos(0.03 * frame)}; };

        // Sizes run from 1 to 64 and start again at 1, so the fractional position is carried over
        // blocks of every length.
        for (int frame = 0, size = 1; frame < 20000; frame += size, size = size % kLargestBlock + 1)
        {
            std::vector<Stereo> block(static_cast<size_t>(size));
            for (int i = 0; i < size; ++i)
                block[i] = tone(frame + i);

            const auto count = static_cast<size_t>(up.resample(block, between));
            // The middle count may vary from block to block, but the way down must give back
            // exactly as many frames as went in.
            ASSERT_EQ(down.resample(std::span(between).first(count), block), size) << rate;

            for (int i = 0; i < size && frame > 100; ++i)
            {
                const Stereo error = zor::magnitude(block[i] - tone(frame + i - latency));
                ASSERT_LT(std::max(error[0], error[1]), 0.003) << rate << " Hz, frame " << frame + i;
            }
        }
    }
}

/** A tone below the lower rate's half passes, delayed by one side of the kernel; one above it is kept out, so that
    neither the images of going up nor the harmonics that a circuit makes fold back into the band. */
TEST(SincResampler, PassesTheLowerRatesBandAndKeepsOutWhatLiesAbove)
{
    struct Case
    {
        int sourceRate, destinationRate;
        double hz;
        bool passes;
    };
    constexpr int kCircuit = zor::kCircuitRate;
    // The tones to be kept out lie at three quarters of the destination rate. Unfiltered, 36000 Hz
    // would fold to 48000 - 36000 = 12000 Hz, well inside the band.
    for (const Case& c : {Case{48000, kCircuit, 5000, true}, Case{44100, kCircuit, 15000, true},
                          Case{kCircuit, 48000, 15000, true}, Case{kCircuit, 48000, 36000, false},
                          Case{kCircuit, 44100, 33075, false}, Case{kCircuit, 96000, 72000, false}})
    {
        constexpr int kBlock = 64;
        ZOR_SincResampler resampler;
        resampler.prepare(c.sourceRate, c.destinationRate, kBlock);
        std::vector<Stereo> source(kBlock),
            destination(kBlock * kCircuit / std::min(c.sourceRate, c.destinationRate) + 1);

        const double sourceFramesPerOutput = static_cast<double>(c.sourceRate) / c.destinationRate;
        const double wing = std::ceil(6.0 * std::max(1.0, sourceFramesPerOutput));
        const auto tone = [&](double frame) { return std::sin(2.0 * std::numbers::pi * c.hz * frame / c.sourceRate); };

        double residue = 0.0, power = 0.0;
        for (int frame = 0, output = 0; frame < 200 * kBlock; frame += kBlock)
        {
            for (int i = 0; i < kBlock; ++i)
                source[i] = zor::bothChannels(tone(frame + i));
            const int count = resampler.resample(source, destination);
            for (int i = 0; i < count; ++i, ++output)
            {
                const double position = output * sourceFramesPerOutput - wing;
                // The first outputs still draw on the silence before the tone, so they are left
                // out of the measure.
                if (position < 4.0 * wing)
                    continue;
                const double error = destination[i][0] - (c.passes ? tone(position) : 0.0);
                residue += error * error;
                // A sine of amplitude 1 has a mean square of 0.5, so the ratio is the error
                // relative to the tone; -60 dB is a thousandth of its amplitude.
                power += 0.5;
            }
        }
        EXPECT_LT(10.0 * std::log10(residue / power), c.passes ? -55.0 : -60.0)
            << c.sourceRate << " to " << c.destinationRate << " Hz, a tone at " << c.hz << " Hz";
    }
}

TEST(DiodeClipper, BalancesItsCurrentsAfterAnyJump)
{
    constexpr double kOhms = 500e3;
    zor::DiodeClipper clipper;
    clipper.setResistance(kOhms);

    Stereo last{}, beforeLast{};
    for (const double amperes : {1e-7, 1e-3, -1e-3, 0.0, 0.5, -0.5, 1e-6, 1e-6, 0.0})
    {
        const Stereo wanted{amperes, -0.01 * amperes};
        const Stereo volts = clipper.process(wanted);
        // A second-order backward difference over the last three voltages. It needs the history
        // shifted after each step, and both start from zero.
        const Stereo capacitor = (1.5 * volts - 2.0 * last + 0.5 * beforeLast) * 51e-12 * zor::kCircuitRate;
        // The tolerance grows with the current, from 1e-11 at zero to about 5e-7 at 0.5, as a
        // fixed one would be too strict for the jumps or too loose for the small currents.
        for (int c = 0; c < zor::kNumChannels; ++c)
            EXPECT_NEAR(volts[c] / kOhms + capacitor[c] + 5.04e-9 * std::sinh(volts[c] / 0.0453), wanted[c],
                        1e-11 + 1e-6 * std::abs(wanted[c]));
        beforeLast = std::exchange(last, volts);
    }
}
} // namespace
