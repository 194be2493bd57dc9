#include "dsp/blocks/Measure.h"

#include "dsp/blocks/Units.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zor
{
namespace
{
constexpr int kLanes = 4;
using Quad = float __attribute__((vector_size(kLanes * sizeof(float))));

/** Folds the samples into four running results, which the compiler may not do unasked: it changes the order of
    the sums. A last, short group is filled with zeros. */
template <typename Fold>
Quad foldInQuads(const float* samples, int numFrames, Fold fold)
{
    Quad result{};
    int i = 0;
    for (Quad quad; i + kLanes <= numFrames; i += kLanes)
    {
        std::memcpy(&quad, samples + i, sizeof quad);
        result = fold(result, quad);
    }
    for (; i < numFrames; ++i)
        result = fold(result, Quad{samples[i]});
    return result;
}

int countOf(float value, const float* samples, int numFrames)
{
    int count = 0;
    for (int i = 0; i < numFrames; ++i)
        count += samples[i] == value ? 1 : 0;
    return count;
}
} // namespace

float rmsOf(const float* samples, int numFrames)
{
    const Quad sums = foldInQuads(samples, numFrames, [](Quad sum, Quad x) { return sum + x * x; });
    return std::sqrt((sums[0] + sums[1] + sums[2] + sums[3]) / static_cast<float>(std::max(1, numFrames)));
}

float peakOf(const float* samples, int numFrames)
{
    const Quad peaks = foldInQuads(samples, numFrames,
                                   [](Quad peak, Quad x)
                                   {
                                       const Quad magnitude = x > -x ? x : -x;
                                       return magnitude > peak ? magnitude : peak;
                                   });
    return std::max({peaks[0], peaks[1], peaks[2], peaks[3]});
}

bool isConstant(const float* samples, int numFrames)
{
    return countOf(samples[0], samples, numFrames) == numFrames;
}

int findNoteStart(const float* gate, int numFrames)
{
    // Counting runs in vector registers and searching does not; nearly every sub-block has no start.
    constexpr float kStart = gateCode(Gate::start);
    if (countOf(kStart, gate, numFrames) == 0)
        return numFrames;
    return static_cast<int>(std::find(gate, gate + numFrames, kStart) - gate);
}

void Meter::approach(float level, float share)
{
    if (std::isfinite(level))
        set(get() + (level - get()) * share);
}
} // namespace zor
