#pragma once

#include "dsp/blocks/GlideCurve.h"

namespace zor
{
/** Folds the played pitch into the v-mox's one octave, keeping its pitch class. */
class Folding
{
public:
    /** What becomes of a C, which lies on the fold. */
    enum class RuleForC
    {
        low,        ///< a fixed 32.7 Hz
        lowGliding, ///< 32.7 Hz, with glide
        high        ///< like any other note
    };

    /** The keyboard three octaves down, without folding. */
    static double unfoldedHertz(float pitch);

    /** Jumps by an octave where a glide crosses the fold. */
    static double foldedHertz(float pitch, bool isC, RuleForC rule);

    /** Goes straight from one folded note to the next, along the keyboard's glide curve. Once in each sub-block. */
    double glidingHertz(float pitch, bool isC, RuleForC rule, const Glide& glide);

    bool isGliding() const { return started && lastProgress < kArrivedProgress; }
    void reset() { started = false; }

private:
    static constexpr float kArrivedProgress = 0.999f;

    bool started = false;
    float lastTarget = 0.0f;
    float lastProgress = 0.0f;
    double startOctaves = 0.0, currentOctaves = 0.0; ///< log2 of a frequency
};
} // namespace zor
