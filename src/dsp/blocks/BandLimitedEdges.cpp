#include "dsp/blocks/BandLimitedEdges.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace zor
{
namespace
{
/** The edges are those of an analog Butterworth low-pass, whose responses are known exactly: sums of one decaying
    exponential for each pole. Its corner is chosen so that it delays low frequencies by kLatencyFrames, which lines
    it up with the naive waveform. With 16 poles that is at 0.41 of the sample rate; whatever could fold back below a
    third of the rate is 69 dB down, on top of the waveform's own fall, and the ringing is over within kEdgeFrames. */
constexpr int kNumPoles = 16;
constexpr int kPositionsPerFrame = 64;

using Complex = std::complex<double>;
using Poles = std::array<Complex, kNumPoles>;

Poles butterworthPoles()
{
    constexpr double kHalfSpacing = std::numbers::pi / (2 * kNumPoles);
    const double corner = 1.0 / (BandLimitedEdges::kLatencyFrames * std::sin(kHalfSpacing));

    Poles poles;
    for (int k = 0; k < kNumPoles; ++k)
        poles[k] = std::polar(corner, kHalfSpacing * (kNumPoles + 1 + 2 * k));
    return poles;
}

/** The residue of the transfer function, the product of p / (p - s) over all poles p, at one of them. */
Complex residueAt(const Complex& pole, const Poles& poles)
{
    Complex residue = -pole;
    for (const auto& other : poles)
        if (other != pole)
            residue *= other / (other - pole);
    return residue;
}
} // namespace

/** The correction for each frame after an edge, with one row for each position of the edge between two frames. */
struct BandLimitedEdges::Table
{
    /** A step is an impulse integrated once, a ramp an impulse integrated twice. */
    explicit Table(int integrations)
    {
        // The response is the decaying sum plus the ideal edge's own line, which the naive waveform supplies only
        // from kLatencyFrames on. Before that, the line is part of the correction.
        for (int position = 0; position <= kPositionsPerFrame; ++position)
            for (int frame = 0; frame < kLatencyFrames; ++frame)
                rows[position][frame] =
                    integrations == 1 ? 1.0f : static_cast<float>(frame + offsetOf(position) - kLatencyFrames);

        const Poles poles = butterworthPoles();
        for (int position = 0; position <= kPositionsPerFrame; ++position)
        {
            std::array<double, kEdgeFrames> sums{};
            for (const auto& pole : poles)
            {
                Complex term =
                    residueAt(pole, poles) / std::pow(pole, integrations) * std::exp(pole * offsetOf(position));
                const Complex decayPerFrame = std::exp(pole);
                for (double& sum : sums)
                {
                    sum += term.real();
                    term *= decayPerFrame;
                }
            }
            for (int frame = 0; frame < kEdgeFrames; ++frame)
                rows[position][frame] += static_cast<float>(sums[frame]);
        }
    }

    static double offsetOf(int position) { return static_cast<double>(position) / kPositionsPerFrame; }

    template <int integrations>
    static const Table& shared()
    {
        static const Table table(integrations);
        return table;
    }

    std::array<std::array<float, kEdgeFrames>, kPositionsPerFrame + 1> rows{};
};

BandLimitedEdges::BandLimitedEdges() : stepTable(Table::shared<1>()), rampTable(Table::shared<2>()) {}

void BandLimitedEdges::addBandLimitedStep(int frame, double framesAgo, float height)
{
    add(stepTable, frame, framesAgo, height);
}

void BandLimitedEdges::addBandLimitedRamp(int frame, double framesAgo, float slopeChangePerFrame)
{
    add(rampTable, frame, framesAgo, slopeChangePerFrame);
}

void BandLimitedEdges::add(const Table& table, int frame, double framesAgo, float scale)
{
    const double position = std::clamp(framesAgo, 0.0, 1.0) * kPositionsPerFrame;
    const int row = std::min(static_cast<int>(position), kPositionsPerFrame - 1);
    const auto fraction = static_cast<float>(position - row);

    const auto& before = table.rows[row];
    const auto& after = table.rows[row + 1];
    for (int i = 0; i < kEdgeFrames; ++i)
        pending[frame + i] += scale * (before[i] + fraction * (after[i] - before[i]));
}

void BandLimitedEdges::endSubBlock(int numFrames)
{
    std::copy_n(pending.begin() + numFrames, kEdgeFrames, pending.begin());
    std::fill(pending.begin() + kEdgeFrames, pending.end(), 0.0f);
}
} // namespace zor
