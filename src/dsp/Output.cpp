/*
 * Scales the voice's two inputs by the output level and the note's velocity, writes them to the
 * host's buffer and feeds the meters. The module has no output ports, so the finite check in
 * `render` finds nothing to test and `renderOutput` checks each sample itself. `render` has to run
 * first, because it mixes the inputs that are read here.
 */
#include "dsp/Output.h"

#include "dsp/blocks/Delay.h"
#include "dsp/blocks/Units.h"

#include <numbers>

namespace
{
constexpr float kRmsFall = 0.0006f;
constexpr float kPeakFall = 0.0009f;
} // namespace

ZOR_Output::ZOR_Output() : ZOR_Module_DSP(Input::count, Output::count, Parameter::count)
{
    // A reset brings the level in from silence.
    smoothFrom(
        0.0, smoothedGain, [this] { return zor::decibelsToGain(plain(Parameter::level)); }, Parameter::level);
}

float ZOR_Output::getDisplayValue(DisplayValue id) const
{
    switch (id)
    {
        case DisplayValue::outputRmsLeft: return left.rms.get();
        case DisplayValue::outputRmsRight: return right.rms.get();
        case DisplayValue::outputPeakLeft: return left.peak.get();
        case DisplayValue::outputPeakRight: return right.peak.get();
        case DisplayValue::outputLargestSample: return peakHold.get();
        default: return 0.0f;
    }
}

void ZOR_Output::prepare()
{
    // At least one frame, since a length of 0 would count every move as finished and make the gain
    // jump.
    velocityGain = VelocityGain(std::max(1, zor::delayInFrames(zor::kLookaheadSeconds, getSampleRate())));
}

void ZOR_Output::resetState()
{
    velocityGain.settle(1.0f);
    clearPeakHold();
}

void ZOR_Output::setVelocityGain(float gain, int frame)
{
    velocityGain.moveTo(gain, frame);
}

void ZOR_Output::VelocityGain::moveTo(float gain, int frame)
{
    // Read before `to` and `done` change, because `now` depends on both. A move that is
    // interrupted thus goes on from the gain it had reached.
    from = now();
    to = gain;
    startFrame = frame;
    done = from == gain ? length : 0;
}

float ZOR_Output::VelocityGain::now() const
{
    if (!isMoving())
        return to;

    // Level at both ends, so that the move adds no edge of its own.
    const float share =
        0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * static_cast<float>(done) / static_cast<float>(length));
    // Halfway from 1 to 0.5 the share is 0.5 and the gain 0.75.
    return from + share * (to - from);
}

void ZOR_Output::VelocityGain::applyTo(float* gains, int numFrames)
{
    if (!isMoving())
    {
        if (to != 1.0f)
            for (int i = 0; i < numFrames; ++i)
                gains[i] *= to;
        return;
    }

    // With a start at frame 10 of 32, frames 0 to 9 keep the old gain and the other 22 each
    // advance a longer move by one step; the next sub-block goes on from its frame 0.
    for (int i = 0; i < numFrames; ++i)
    {
        if (i >= startFrame && isMoving())
            ++done;
        gains[i] *= now();
    }
    startFrame = std::max(0, startFrame - numFrames);
}

void ZOR_Output::renderOutput(juce::AudioBuffer<float>& target)
{
    const int numChannels = target.getNumChannels();
    const int numFrames = target.getNumSamples();
    if (numChannels != 1 && numChannels != 2)
        return;

    // Holds one sub-block, so `target` must not be longer than that. Both sides share this curve,
    // which moves the smoother on only once.
    ZOR_AudioBuffer gain;
    smoothedGain.fill(zor::decibelsToGain(plain(Parameter::level)), gain.data(), numFrames);
    velocityGain.applyTo(gain.data(), numFrames);

    for (int side = 0; side < 2; ++side)
    {
        // With one channel both passes use channel 0. The second writes the same samples again
        // from the source, so the gain is not applied twice, and the right meters match the left.
        const int channel = std::min(side, numChannels - 1);
        const float* const source = input(channel);
        float* const samples = target.getWritePointer(channel);

        // This is the last stop before the loudspeaker.
        for (int i = 0; i < numFrames; ++i)
            samples[i] = std::isfinite(source[i]) ? source[i] * gain[i] : 0.0f;

        showLevels(side == 0 ? left : right, zor::rmsOf(samples, numFrames), zor::peakOf(samples, numFrames));
    }
}

void ZOR_Output::processIdle()
{
    showLevels(left, 0.0f, 0.0f);
    showLevels(right, 0.0f, 0.0f);
}

void ZOR_Output::showLevels(Meters& side, float rms, float peak)
{
    side.rms.follow(rms, kRmsFall);
    side.peak.follow(peak, kPeakFall);
    // Only rises here; the zeros from `processIdle` leave it standing through a rest.
    if (peak > peakHold.get())
        peakHold.set(peak);
}
