#pragma once

#include "dsp/models/History.h"
#include "dsp/models/Stereo.h"

#include <span>

/** Converts a stereo stream from one sample rate to another with a Kaiser-windowed sinc of six zero crossings on each
    side. The signal comes out late by the length of one side: six frames of the lower rate, rounded up to whole
    frames of the source.

    Two whole rates meet in only so many positions between the source's frames, so the kernel is laid out once for
    each of them, and a frame of output is a plain dot product. */
class ZOR_SincResampler
{
public:
    static constexpr int kZeroCrossings = 6;

    /** Allocates and clears. */
    void prepare(int sourceRate, int destinationRate, int largestSource);

    /** Forgets the signal, as `prepare` leaves it. */
    void reset();

    /** Takes all of `source` and returns how many frames it wrote: every one that has become due, as far as
        `destination` reaches. Only frames that are due within the last source frame may be left for the next call:
        the past that is kept reaches no further back, so `destination` must hold all the others. */
    int resample(std::span<const zor::Stereo> source, std::span<zor::Stereo> destination);

private:
    void layOutKernel(double bandwidth, int wing);

    // The next output lies at the source's frame `index` + `remainder` / `denominator`.
    int index = 0, remainder = 0;
    int indexStep = 0, remainderStep = 0, denominator = 1;

    int numRows = 1, rowLength = 0;
    std::vector<zor::Stereo> kernel;
    zor::History<zor::Stereo> history;
};
