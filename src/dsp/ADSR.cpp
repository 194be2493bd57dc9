/*
 * Turns a gate signal into an exponential envelope, block by block. When nothing can change within
 * a block, one value fills it; otherwise the gate's code in each frame starts, steps or releases
 * the note. Both ways leave the stage, the level and the last second value for the next block to
 * go on from, and both send the second signal through the delay line, so that its timing holds.
 */
#include "dsp/ADSR.h"

#include "dsp/blocks/Units.h"

using zor::Gate;
using zor::gateCode;

namespace
{
constexpr float kOvershoot = 0.02f;

/** ln((1 + kOvershoot) / kOvershoot): the time constants that a full-range segment takes. */
constexpr double kTimeConstants = 3.9318256546377985;

constexpr float kShortestSeconds = 0.0001f;
constexpr float kSilentLevel = 0.00001f;
constexpr float kHighestRestartLevel = 0.9999f;
} // namespace

void ZOR_ADSR::Segment::setTime(float seconds, float rate)
{
    const float wanted = std::max(seconds, kShortestSeconds) * rate;
    if (wanted == frames)
        return;

    frames = wanted;
    // The share of the distance to the aim that is left after each frame. Over the full count the
    // distance shrinks 51 times: a rise from 0 that aims at 1.02 then has 0.02 to go, and so
    // stands at 1.
    retained = static_cast<float>(std::exp(-kTimeConstants / frames));
}

float ZOR_ADSR::getDisplayValue(DisplayValue id) const
{
    switch (id)
    {
        case DisplayValue::envelopeStage: return shownStage.get();
        case DisplayValue::envelopeLevel: return shownLevel.get();
        default: return 0.0f;
    }
}

void ZOR_ADSR::prepare()
{
    delayLine.prepare(zor::kLookaheadSeconds, getSampleRate());
}

void ZOR_ADSR::resetState()
{
    stage = EnvelopeStage::reset;
    level = 0.0f;
    delayLine.reset();
    shownStage.set(static_cast<float>(stage));
    shownLevel.set(0.0f);
}

void ZOR_ADSR::process(int numFrames)
{
    ZOR_AudioBuffer secondSignal;
    if (isSteady(input(Input::gate), numFrames))
    {
        const auto envelope = static_cast<float>(smoothedLevel.get() * level);
        lastSecondValue = secondValue(envelope);
        std::fill_n(output(Output::envelope), numFrames, envelope);
        secondSignal.fill(lastSecondValue);
    }
    else
    {
        renderMoving(secondSignal.data(), numFrames);
    }

    std::copy_n(delayLine.process(secondSignal.data(), numFrames), numFrames, output(Output::delayed));
    shownStage.set(static_cast<float>(stage));
    shownLevel.set(level);
}

bool ZOR_ADSR::isSteady(const float* gate, int numFrames) const
{
    // After a reset neither case holds. The first idle frame then goes through stepReleased, which
    // takes the level below silence and the stage to finished, and later idle blocks can be filled
    // at once.
    const bool sustains =
        stage == EnvelopeStage::sustain && gate[0] == gateCode(Gate::held) && smoothedSustain.isAt(level);
    const bool rests = stage == EnvelopeStage::finished && gate[0] == gateCode(Gate::idle);
    return (sustains || rests) && smoothedSustain.isAt(normalised(Parameter::sustain)) &&
           smoothedLevel.isAt(normalised(Parameter::level)) && zor::isConstant(gate, numFrames);
}

void ZOR_ADSR::renderMoving(float* secondSignal, int numFrames)
{
    attack.setTime(plain(Parameter::attack), getSampleRate());
    decay.setTime(plain(Parameter::decay), getSampleRate());
    release.setTime(plain(Parameter::release), getSampleRate());

    const float sustain = normalised(Parameter::sustain);
    const float* const gate = input(Input::gate);
    float* const envelope = output(Output::envelope);
    // The output first holds the smoothed level parameter, frame by frame; the loop then
    // multiplies the envelope into it.
    smoothedLevel.fill(normalised(Parameter::level), envelope, numFrames);

    for (int i = 0; i < numFrames; ++i)
    {
        if (!smoothedSustain.isAt(sustain))
            smoothedSustain.next(sustain);

        // The start and release codes only change the stage, so the level first moves on the held
        // or idle frame that follows.
        if (gate[i] == gateCode(Gate::held))
            stepHeld(sustain);
        else if (gate[i] == gateCode(Gate::idle))
            stepReleased();
        else if (gate[i] == gateCode(Gate::start))
            startNote();
        else if (gate[i] == gateCode(Gate::release))
            stage = EnvelopeStage::release;

        envelope[i] *= level;
        secondSignal[i] = lastSecondValue = secondValue(envelope[i]);
    }
}

void ZOR_ADSR::startNote()
{
    // Still the value of the frame before, since renderMoving stores the new one after it has
    // handled the gate.
    noteStartLevel = samplerVariant ? lastSecondValue : 1.0f;
    stage = EnvelopeStage::attack;

    // Going on from the present level keeps a retrigger free of clicks.
    if (resetsToZero() || level < 0.0f)
        level = 0.0f;
    else if (level >= 1.0f)
        level = kHighestRestartLevel;
}

void ZOR_ADSR::stepHeld(float sustain)
{
    if (stage == EnvelopeStage::attack)
    {
        level = attack.step(level, 1.0f + kOvershoot);
        if (level >= 1.0f)
        {
            level = 1.0f;
            stage = EnvelopeStage::decay;
        }
    }
    else if (stage == EnvelopeStage::decay)
    {
        // The set time is that of a fall from 1 to 0, so a shorter fall ends sooner. With sustain
        // settled at 0.5 the aim is 0.48, and the distance shrinks from 0.52 to 0.02, in about 83%
        // of the time.
        level = decay.step(level, static_cast<float>(smoothedSustain.get()) - kOvershoot);
        if (level <= sustain)
        {
            smoothedSustain.set(sustain);
            stage = EnvelopeStage::sustain;
        }
    }
    else if (stage == EnvelopeStage::sustain)
    {
        // Following the smoother lets a sustain changed under a held note glide in; until it
        // arrives, isSteady keeps the block on the moving path.
        level = static_cast<float>(smoothedSustain.get());
    }
}

void ZOR_ADSR::stepReleased()
{
    level = release.step(level, -kOvershoot);
    // Aiming below zero makes the curve cross the silent level instead of creeping towards it, and
    // the clamp keeps the overshoot out of the output.
    if (level < kSilentLevel)
    {
        level = 0.0f;
        stage = EnvelopeStage::finished;
    }
}

float ZOR_ADSR::secondValue(float envelope) const
{
    if (!samplerVariant)
        return envelope;

    const double shape = stage == EnvelopeStage::attack ? 1.0 : smoothedSustain.get() * level;
    return normalised(Parameter::level) * static_cast<float>(shape);
}
