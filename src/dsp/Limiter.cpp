/*
 * Adds three inputs into one mono signal, works out gains from it and applies them to a delayed
 * copy, so that the gain can drop before the peak it answers arrives. `limit` does this, and its
 * result goes to the widener, or straight to both outputs when widening is disabled. The reduction
 * meter is fed in `limit` and falls in `processIdle` during a rest.
 */
#include "dsp/Limiter.h"

namespace
{
constexpr double kOffThresholdDb = 2.1;

/** A little more than it takes, so that the output stays under full scale. */
constexpr float kSlope = -1.01f;
constexpr float kReleaseSeconds = 0.002f;
constexpr float kMeterFall = 0.005f;

/** How much of the limited signal is heard: none at the top of the threshold's range. */
float onOffAmount(float thresholdDb)
{
    return thresholdDb >= kOffThresholdDb ? 0.0f : 1.0f;
}
} // namespace

void ZOR_Limiter::quieten()
{
    stage.reset();
    delay.reset();
    widener.reset();
}

void ZOR_Limiter::processIdle()
{
    reductionDb.follow(0.0f, kMeterFall);
}

ZOR_Limiter::ZOR_Limiter() : ZOR_Module_DSP(Input::count, Output::count, Parameter::count)
{
    smooth(
        smoothedThreshold, [this] { return plain(Parameter::threshold); }, Parameter::threshold);
    smoothFrom(
        0.0, onOffMix.getAmount(), [this] { return onOffAmount(plain(Parameter::threshold)); }, Parameter::threshold);
    smoothFrom(
        0.0, widener.getSpread(), [this] { return Widener::spreadFor(normalised(Parameter::width)); },
        Parameter::width);
}

float ZOR_Limiter::getDisplayValue(DisplayValue id) const
{
    // The limiter works on a mono sum, so its two meters show the same.
    const bool isReduction = id == DisplayValue::limiterFirstStage || id == DisplayValue::limiterSecondStage;
    return isReduction ? -reductionDb.get() : 0.0f;
}

void ZOR_Limiter::prepare()
{
    stage.prepare(getSampleRate());
    delay.prepare(zor::kLookaheadSeconds, getSampleRate());
    widener.prepare(getSampleRate());
}

void ZOR_Limiter::resetState()
{
    stage.reset();
    delay.reset();
    // `quieten` leaves this out: a rest lets the meter fall by degrees, a reset drops it at once.
    reductionDb.set(0.0f);
    widener.reset();
}

void ZOR_Limiter::process(int numFrames)
{
    const float* const synth = input(Input::synth);
    const float* const vmox = input(Input::vmox);
    const float* const sampler = input(Input::sampler);

    ZOR_AudioBuffer sum, limited;
    for (int i = 0; i < numFrames; ++i)
        sum[i] = synth[i] + vmox[i] + sampler[i];

    limit(sum.data(), limited.data(), numFrames);
    if (widening)
    {
        widener.process(limited.data(), normalised(Parameter::width), output(Output::left), output(Output::right),
                        numFrames);
        return;
    }

    // The sampler's limiter: its widener would only cost.
    std::copy_n(limited.data(), numFrames, output(Output::left));
    std::copy_n(limited.data(), numFrames, output(Output::right));
}

void ZOR_Limiter::limit(const float* sum, float* limited, int numFrames)
{
    // One step for the whole sub-block, so that the make-up and the on/off amount agree with the
    // threshold: a smoothed -6 dB gives 6 dB of make-up and an amount of 1.
    const auto thresholdDb = static_cast<float>(smoothedThreshold.next(plain(Parameter::threshold)));
    const zor::GainComputer::Settings settings{.thresholdDb = thresholdDb,
                                               .slope = kSlope,
                                               .attack = 1.0f,
                                               .releaseSeconds = kReleaseSeconds,
                                               .makeUpDb = std::abs(thresholdDb)};
    // The stage writes its gains into `limited`, so it must run before the multiplication below.
    reductionDb.follow(-stage.process(sum, settings, limited, numFrames).deepestDb, kMeterFall);

    const float* const delayed = delay.process(sum, numFrames);
    for (int i = 0; i < numFrames; ++i)
        limited[i] *= delayed[i];

    // The dry side is the delayed sum, not `sum` itself, so that both sides line up in time and
    // the latency stays when the limiting is off.
    onOffMix.mixDryWet(limited, delayed, onOffAmount(thresholdDb), numFrames);
}
