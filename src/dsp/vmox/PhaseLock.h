#pragma once

#include "dsp/AnalogOscillator.h"

#include <optional>

namespace zor
{
/** How the v-mox must run in one sub-block to stay in step with the synth, so that the two never cancel. Phases are
    in turns of the v-mox's fundamental. */
struct PhaseLock
{
    double phase;     ///< where it should stand at the first frame
    double increment; ///< how that point moves in each frame
    double period;    ///< phases this far apart serve equally well
    double pull;      ///< the largest share by which its frequency may bend; 0 while the synth's pitch sweeps

    /** There is a lock when the two lie a whole number of octaves apart, or very nearly. */
    static std::optional<PhaseLock> find(const ZOR_AnalogOscillator::Position& synth, double hertz, double sampleRate);
};
} // namespace zor
