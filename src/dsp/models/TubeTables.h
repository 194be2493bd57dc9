#pragma once

#include "dsp/models/Circuit.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <stop_token>
#include <vector>

namespace zor
{
/** One step of a triode stage, tabulated: from the grid voltage and the cathode's voltage, the plate voltage and the
    cathode's next voltage. Read-only once made; reading, computing and writing are not for the audio thread.

    On disk the two quantities are two files of 1001 x 1001 little-endian floats, with a row for each grid voltage. */
class TubeTables
{
public:
    static constexpr int kSteps = 1000;
    static constexpr int kRowLength = kSteps + 1;
    static constexpr double kLargestGridVolts = 50.0;
    static constexpr double kLargestCathodeVolts = 7.0;

    struct Point
    {
        double plateVolts, cathodeVolts;
    };

    /** The pair of files in `modelsFolder`; when one is missing, short or holds a voltage outside the stage's
        supply, our own stage, which then replaces them. Null when asked to stop. */
    static std::unique_ptr<TubeTables> loadOrCompute(const juce::File& modelsFolder, const std::stop_token& stop);

    /** Where the stage settles without a signal. */
    const Point& getOperatingPoint() const { return operatingPoint; }

    /** Interpolates along a parabola through the three nearest entries of each axis. Any voltages are safe. */
    Point lookup(double gridVolts, double cathodeVolts) const
    {
        const Stereo volts{gridVolts + kLargestGridVolts, cathodeVolts};
        const Stereo stepsPerVolt{kSteps / (2.0 * kLargestGridVolts), kSteps / kLargestCathodeVolts};
        const Stereo position = clampFinite(volts * stepsPerVolt, 1.0, kSteps - 1.0);

        using Indices = int __attribute__((vector_size(2 * sizeof(int))));
        const auto nearest = __builtin_convertvector(position + 0.5, Indices);
        const Stereo offset = position - __builtin_convertvector(nearest, Stereo);
        const Stereo below = 0.5 * offset * (offset - 1.0);
        const Stereo centre = 1.0 - offset * offset;
        const Stereo above = 0.5 * offset * (offset + 1.0);

        const auto alongRow = [&](const TablePair* entry)
        { return below[1] * entry[-1].widened() + centre[1] * entry[0].widened() + above[1] * entry[1].widened(); };

        const TablePair* const middle = &entries[nearest[0] * kRowLength + nearest[1]];
        const Stereo result = below[0] * alongRow(middle - kRowLength) + centre[0] * alongRow(middle) +
                              above[0] * alongRow(middle + kRowLength);
        return {result[0], result[1]};
    }

private:
    using Quantity = float TablePair::*;

    bool read(const juce::File& file, Quantity quantity);
    [[nodiscard]] juce::Result write(const juce::File& file, Quantity quantity) const;
    bool compute(const std::stop_token& stop);
    void solveOperatingPoint();

    std::vector<TablePair> entries = std::vector<TablePair>(kRowLength * kRowLength);
    Point operatingPoint{};
};
} // namespace zor
