/*
 * Computes each output frame as a dot product of recent source frames with the kernel row for its
 * position between two of them. `prepare` reduces the rate ratio to whole-number steps and lays
 * out the rows; `resample` advances by those steps, so the position gathers no rounding error.
 * Position and history carry over between calls, which lets a stream be cut into blocks.
 */
#include "dsp/models/SincResampler.h"

#include <cmath>
#include <numbers>
#include <numeric>

using zor::Stereo;

namespace
{
constexpr double kKaiserBeta = 6.0;
constexpr int kBesselTerms = 10;

/** Rates with hardly a common divisor round their positions to this many in each frame of the lower rate. */
constexpr int kMostPositions = 2048;

/** The dot product keeps this many sums, so that none waits for another. */
constexpr int kSums = 4;

constexpr double besselI0(double x)
{
    double sum = 1.0;
    double root = 1.0;
    for (int j = 1; j < kBesselTerms; ++j)
    {
        // `root` is (x/2)^j / j!, whose square is the series' next term. For x = 6 the last one
        // kept is about 0.003, against a sum near 67.
        root *= x / (2 * j);
        sum += root * root;
    }
    return sum;
}

double windowedSinc(double x)
{
    constexpr double kWindowPeak = besselI0(kKaiserBeta);
    const double reach = x / ZOR_SincResampler::kZeroCrossings;
    // Also keeps the square root below from a negative argument.
    if (std::abs(reach) >= 1.0)
        return 0.0;

    const double angle = std::numbers::pi * x;
    const double sinc = x == 0.0 ? 1.0 : std::sin(angle) / angle;
    return sinc * besselI0(kKaiserBeta * std::sqrt(1.0 - reach * reach)) / kWindowPeak;
}

Stereo dotProduct(const Stereo* weights, const Stereo* frames, int length)
{
    // `length` must be a multiple of kSums, or the last round would read past both arrays.
    Stereo sums[kSums]{};
    for (int i = 0; i < length; i += kSums)
        for (int k = 0; k < kSums; ++k)
            sums[k] += weights[i + k] * frames[i + k];
    return (sums[0] + sums[1]) + (sums[2] + sums[3]);
}
} // namespace

void ZOR_SincResampler::prepare(int sourceRate, int destinationRate, int largestSource)
{
    const int divisor = std::gcd(sourceRate, destinationRate);
    // From 44100 to 96000 the divisor is 300: the denominator is 320 and each output advances
    // 147/320 of a source frame.
    denominator = destinationRate / divisor;
    indexStep = sourceRate / destinationRate;
    remainderStep = sourceRate % destinationRate / divisor;

    const int lowerRate = std::min(sourceRate, destinationRate);
    const int wing = (kZeroCrossings * sourceRate + lowerRate - 1) / lowerRate;
    // This sets `rowLength`, which the history needs as its size.
    layOutKernel(static_cast<double>(lowerRate) / sourceRate, wing);
    history.prepare(rowLength, largestSource);
    reset();
}

void ZOR_SincResampler::reset()
{
    index = remainder = 0;
    history.clear();
}

void ZOR_SincResampler::layOutKernel(double bandwidth, int wing)
{
    numRows = std::min(denominator, static_cast<int>(std::ceil(kMostPositions * bandwidth)));
    // A wing of 7 needs 14 taps and gets 16. The extra ones fall at the old end, beyond the
    // window, and weigh zero.
    rowLength = (2 * wing + kSums - 1) / kSums * kSums;
    kernel.resize(static_cast<size_t>(numRows) * static_cast<size_t>(rowLength));

    for (int row = 0; row < numRows; ++row)
    {
        // The centre stays `wing` frames behind the newest tap, so no row needs a frame that has
        // yet to arrive.
        const double centre = (rowLength - 1 - wing) + static_cast<double>(row) / numRows;
        for (int tap = 0; tap < rowLength; ++tap)
            kernel[row * rowLength + tap] = zor::bothChannels(bandwidth * windowedSinc(bandwidth * (tap - centre)));
    }
}

int ZOR_SincResampler::resample(std::span<const Stereo> source, std::span<Stereo> destination)
{
    const auto numSourceFrames = static_cast<int>(source.size());
    const Stereo* const oldest = history.append(source.data(), numSourceFrames) - (rowLength - 1);

    size_t count = 0;
    for (; index < numSourceFrames && count < destination.size(); ++count)
    {
        const int row = numRows == denominator ? remainder : remainder * numRows / denominator;
        destination[count] = dotProduct(&kernel[row * rowLength], oldest + index, rowLength);

        index += indexStep;
        remainder += remainderStep;
        if (remainder >= denominator)
        {
            remainder -= denominator;
            ++index;
        }
    }
    // Counts from the next block's first frame; -1 means that an output is still due within this
    // block's last frame.
    index -= numSourceFrames;
    jassert(index >= -1); // else the next call would read before the past that is kept: `destination` was too short
    return static_cast<int>(count);
}
