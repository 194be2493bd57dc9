#include "dsp/blocks/GainComputer.h"

#include "dsp/Ports.h"
#include "dsp/blocks/Delay.h"
#include "dsp/blocks/FastMaths.h"
#include "dsp/blocks/Measure.h"
#include "dsp/blocks/Units.h"

namespace zor
{
namespace
{
constexpr float kQuietestLevel = 1e-5f;
constexpr float kLoudestLevel = 1e5f;
constexpr double kNoReductionDb = -1e-5;
} // namespace

void LookaheadBuffer::prepare(double sampleRate)
{
    delay = std::max(1, delayInFrames(kLookaheadSeconds, sampleRate));
    history.prepare(delay, kMaxSubBlockFrames);
}

void LookaheadBuffer::reset()
{
    history.clear();
}

const float* LookaheadBuffer::process(const float* gainsDb, int numFrames)
{
    float* const newest = history.append(gainsDb, numFrames);
    if (peakOf(gainsDb, numFrames) > 0.0f)
        applyLookahead(newest, numFrames);
    return newest - delay;
}

/** Walks back in time under a line that rises from the latest drop to 0 dB in `delay` frames. */
void LookaheadBuffer::applyLookahead(float* newest, int numFrames) const
{
    const float stepPerDb = -1.0f / static_cast<float>(delay);
    float ramp = 0.0f;
    float step = 0.0f;

    for (int i = numFrames - 1; i >= 0; --i)
    {
        if (newest[i] > ramp)
        {
            newest[i] = ramp;
            ramp += step;
        }
        else
        {
            step = newest[i] * stepPerDb;
            ramp = newest[i] + step;
        }
    }

    // Older values have their own ramps already, so the first that lies under this one ends the walk.
    for (int i = -1; i >= -delay && newest[i] > ramp; --i)
    {
        newest[i] = ramp;
        ramp += step;
    }
}

void GainComputer::prepare(double newSampleRate)
{
    sampleRate = newSampleRate;
    lookahead.prepare(sampleRate);
}

GainComputer::Reduction GainComputer::process(const float* detector, const Settings& settings, float* gains,
                                              int numFrames)
{
    ZOR_AudioBuffer curveDb{};
    const float deepestDb = followDetector(detector, settings, curveDb.data(), numFrames);
    const float* const delayedDb = lookahead.process(curveDb.data(), numFrames);

    if (isConstant(delayedDb, numFrames))
    {
        std::fill_n(gains, numFrames, decibelsToGain(delayedDb[0] + settings.makeUpDb));
    }
    else
    {
        const float makeUpDb = settings.makeUpDb;
        for (int i = 0; i < numFrames; ++i)
            gains[i] = fastExp2((delayedDb[i] + makeUpDb) * (1.0f / kDbPerDoubling));
    }
    return {deepestDb, delayedDb[0]};
}

/** `curveDb` comes in as zeros. Returns its lowest value. */
float GainComputer::followDetector(const float* detector, const Settings& settings, float* curveDb, int numFrames)
{
    const auto [thresholdDb, slope, attack, releaseSeconds, makeUpDb] = settings;

    // A level below the threshold needs no logarithm, and no more at all once the last reduction has gone.
    if (peakOf(detector, numFrames) > decibelsToGain(thresholdDb))
    {
        for (int i = 0; i < numFrames; ++i)
        {
            const float level = clampFinite(std::abs(detector[i]), kQuietestLevel, kLoudestLevel);
            curveDb[i] = slope * std::max(0.0f, kDbPerDoubling * fastLog2(level) - thresholdDb);
        }
    }
    else if (gainDb > kNoReductionDb)
    {
        gainDb = 0.0;
        return 0.0f;
    }

    const double release = 1.0 - std::exp(-1.0 / (releaseSeconds * sampleRate));
    double gain = gainDb;
    for (int i = 0; i < numFrames; ++i)
    {
        const double target = curveDb[i];
        const double share = target < gain ? attack : release;
        gain = gain * (1.0 - share) + target * share;
        curveDb[i] = static_cast<float>(gain);
    }
    gainDb = std::isfinite(gain) ? gain : 0.0;
    return -peakOf(curveDb, numFrames);
}
} // namespace zor
