#pragma once

#include <juce_core/juce_core.h>

namespace zor
{
/** Where each moment of a sample is drawn. Times are seconds of the sample as it is stored.

    A stretch leaves the onset as it is and multiplies what follows `splitSeconds` by `factor`. The window is a
    share of the whole picture, so it keeps its place when the stretch changes. */
struct SampleAxis
{
    double width = 0.0;
    juce::Range<double> window{0.0, 1.0};
    double pictureSeconds = 1.0; ///< of the whole picture, after the stretch
    double splitSeconds = 0.0;
    double factor = 1.0;

    double stretched(double seconds) const
    {
        return seconds <= splitSeconds ? seconds : splitSeconds + (seconds - splitSeconds) * factor;
    }

    /** The place of a moment that the stretch does not move, such as the split itself. */
    float unstretchedToX(double seconds) const
    {
        return static_cast<float>(width * (seconds / pictureSeconds - window.getStart()) / window.getLength());
    }

    float timeToX(double seconds) const { return unstretchedToX(stretched(seconds)); }

    double xToTime(double x) const
    {
        const double seconds = (window.getStart() + window.getLength() * x / width) * pictureSeconds;
        return seconds <= splitSeconds ? seconds : splitSeconds + (seconds - splitSeconds) / factor;
    }
};
} // namespace zor
