#pragma once

#include "dsp/models/History.h"

namespace zor
{
/** Delays a curve of gain reductions in dB, and leads into each drop with a straight ramp over that delay. */
class LookaheadBuffer
{
public:
    /** Allocates and clears. */
    void prepare(double sampleRate);
    void reset();

    /** Takes a sub-block and returns the delayed one, which is valid until the next call. */
    const float* process(const float* gainsDb, int numFrames);

private:
    void applyLookahead(float* newest, int numFrames) const;

    History<float> history;
    int delay = 0;
};

/** The heart of the compressor and the limiter: a hard-knee gain curve with attack, release and look-ahead. */
class GainComputer
{
public:
    struct Settings
    {
        float thresholdDb;
        float slope;  ///< dB of gain for each dB over the threshold: negative
        float attack; ///< the share of the way to more reduction that one frame covers
        float releaseSeconds;
        float makeUpDb;
    };

    struct Reduction
    {
        float deepestDb; ///< of what the detector has just asked for
        float appliedDb; ///< at the first frame of the gains written, without the make-up gain
    };

    /** Allocates. */
    void prepare(double newSampleRate);
    /** Forgets the reduction too, which would otherwise hold the next sound down and let it swell as it releases. */
    void reset()
    {
        lookahead.reset();
        gainDb = 0.0;
    }

    /** Writes linear gains, which come kLookaheadSeconds after the detector's samples that caused them. */
    Reduction process(const float* detector, const Settings& settings, float* gains, int numFrames);

private:
    float followDetector(const float* detector, const Settings& settings, float* curveDb, int numFrames);

    LookaheadBuffer lookahead;
    double sampleRate = 0.0;
    double gainDb = 0.0;
};
} // namespace zor
