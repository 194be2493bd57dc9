#pragma once

#include "analysis/CycleAnalysis.h"
#include "dsp/sampler/CrossfadedAudio.h"

#include <optional>

namespace zor
{
/** Plays a sample cycle by cycle, which sets its pitch apart from its length. The phase runs round a cycle at the
    played pitch; the position moves through the sample at a speed of its own, and says which two cycles to blend. */
class CycleReader
{
public:
    /** In frames of the sample for each output frame. */
    struct Speeds
    {
        double phase = 1.0;
        double onset = 1.0;
        double body = 1.0;
        bool holdsForEver = false; ///< the position then bounces inside the best loop
    };

    /** Takes over, in phase, from plain playback at or after the first boundary of a valid analysis. */
    CycleReader(const CycleAnalysis& analysis, double startPosition);

    /** The next frame; none once the last cycle is behind. The analysis may give way to one of its variants. */
    std::optional<float> render(const CycleAnalysis& analysis, const CrossfadedAudio& audio, const Speeds& speeds);

    double getPosition() const { return position; }

private:
    void bounceBetween(double loopStart, double loopEnd);
    void findCycle(const CycleTable& table);
    float readCycle(const CycleTable& table, const CrossfadedAudio& audio, size_t index) const;

    double position;
    double direction = 1.0;
    double phase = 0.0;
    size_t cycle = 0;
};
} // namespace zor
