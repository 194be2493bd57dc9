#include "dsp/AnalogFilter.h"

#include "dsp/blocks/Biquad.h"
#include "dsp/blocks/DryWet.h"
#include "dsp/blocks/Saturator.h"
#include "dsp/blocks/Units.h"

using zor::Stereo;

namespace
{
constexpr int kStepsPerFrame = 2;
constexpr float kHighestCutoffHz = 12428.848f;
constexpr double kFullResonanceGain = 4.01;
constexpr double kDcBlockerHz = 1.0;

/** A semitone, and 2 pi, to the digits that the tuning below was fitted with. A ringing ladder holds its phase for
    seconds, and with more or fewer digits it drifts measurably from where it should be within one. */
constexpr float kSemitoneRatio = 1.0594631f;
constexpr double kTuningTwoPi = 6.28318;

/** A stage's gain runs up to 40,000 as the cutoff rises without end. In one step the stage covers its gain times
    `kShareOfGain` of the way to its input. Like the smoother's share, it is the single-precision value that the
    tuning was fitted with. */
constexpr double kLargestGain = 40000.0;
constexpr double kShareOfGain = 5e-5f;

/** Makes the feedback's saturation lopsided, and starts the self-oscillation without any input. */
constexpr double kFeedbackOffset = 0.1;
constexpr float kDcFixOffsetFromResonance = 0.7f;

/** From this wet amount on, the amplitude envelope follows the filter, so that its ringing ends with the note. */
constexpr float kEngagedAmount = 1e-4f;

/** The weights of the ladder's input and of its first two stages, for each type. */
constexpr std::array<std::array<double, 3>, 3> kLadderStageMix{{
    {0.0, 0.0, 1.0},  // low-pass
    {0.0, 2.0, -2.0}, // band-pass
    {1.0, -2.0, 1.0}, // high-pass
}};

/** Evens out the resonance over the cutoff's range. The powers are rounded to single precision. */
float resonanceCompensation(float hertz)
{
    const float squared = hertz * hertz;
    const float cubed = squared * hertz;
    const float fourth = cubed * hertz;
    return static_cast<float>(1.0003 + 4.1825e-5 * hertz - 1.9622e-9 * squared + 2.0765e-14 * cubed -
                              1.2589e-18 * fourth);
}

double feedbackOffset(float resonanceGain, bool dcFix)
{
    if (!dcFix)
        return kFeedbackOffset;
    const float resonance = resonanceGain / static_cast<float>(kFullResonanceGain);
    const float share = (resonance - kDcFixOffsetFromResonance) / (1.0f - kDcFixOffsetFromResonance);
    return static_cast<float>(kFeedbackOffset) * std::clamp(share, 0.0f, 1.0f);
}
} // namespace

ZOR_AnalogFilter::ZOR_AnalogFilter() : ZOR_Module_DSP(Input::count, Output::count, Parameter::count)
{
    // Settled without the modulation, which the next note brings.
    smooth(
        smoothedGain, [this] { return stageGainFor(plain(Parameter::cutoff)); }, Parameter::cutoff);
    smooth(
        samplerWet, [this] { return normalised(Parameter::samplerDryWet); }, Parameter::samplerDryWet);
    smooth(
        synthWet, [this] { return normalised(Parameter::synthDryWet); }, Parameter::synthDryWet);
}

void ZOR_AnalogFilter::resetState()
{
    ladder = {};
    inputLevel.set(0.0f);
}

void ZOR_AnalogFilter::process(int numFrames)
{
    inputLevel.approach(zor::rmsOf(input(Input::sampler), numFrames), 1.0f);
    const double samplerAmount = samplerWet.next(normalised(Parameter::samplerDryWet));
    const double synthAmount = synthWet.next(normalised(Parameter::synthDryWet));

    // The channels share one smoother, and the synth's takes it up where the sampler's leaves it.
    const float cutoffHz = modulatedCutoff();
    const double target = stageGainFor(cutoffHz);
    const int steps = kStepsPerFrame * numFrames;
    const Stereo gains{smoothedGain.get(), smoothedGain.skip(target, steps)};
    smoothedGain.skip(target, steps);

    // The ladder runs on while neither channel hears it: resonant and low, it holds its past for seconds, and a wet
    // amount turned up after a rest must find it where it would have been.
    runLadder(cutoffHz, gains, numFrames);

    blend(Input::sampler, Output::sampler, Parameter::samplerDryWet, samplerAmount, numFrames);
    blend(Input::synth, Output::synth, Parameter::synthDryWet, synthAmount, numFrames);
}

float ZOR_AnalogFilter::modulatedCutoff() const
{
    const float pitch = input(Input::modulation)[0] + (isOn(Parameter::keyFollow) ? input(Input::pitch)[0] : 0.0f);
    const float hertz = plain(Parameter::cutoff) * std::pow(kSemitoneRatio, zor::kSemitonesPerPitchUnit * pitch);
    return static_cast<float>(zor::limitCorner(std::min(hertz, kHighestCutoffHz), getSampleRate()));
}

/** A stage's gain for a cutoff. The cubic corrects the tuning. It is worked out in single precision up to the
    exponential, and rounded to it. */
double ZOR_AnalogFilter::stageGainFor(double cutoffHz)
{
    const float hertz = static_cast<float>(zor::limitCorner(cutoffHz, getSampleRate()));
    const float perStepRate = hertz * (1.0f / getSampleRate()) * (1.0f / kStepsPerFrame);
    if (perStepRate != lastCutoffPerRate)
    {
        const double v = perStepRate;
        const auto tuning = static_cast<float>(0.9988 + v * (-0.649 + v * (0.4955 + v * 1.873)));
        lastCutoffPerRate = perStepRate;
        lastGain = static_cast<float>((1.0 - std::exp(v * 0.5 * tuning * -kTuningTwoPi)) * kLargestGain);
    }
    return lastGain;
}

/** Leaves the filtered signal in the outputs. The stages themselves are linear: their transistors would saturate
    86 dB above full scale, and bend a signal at full scale by less than a float resolves. */
void ZOR_AnalogFilter::runLadder(float cutoffHz, Stereo gains, int numFrames)
{
    const bool blocksDc = dcFix;
    const auto resonanceGain = static_cast<float>(normalised(Parameter::resonance) * kFullResonanceGain);
    const double feedbackGain = static_cast<double>(resonanceGain) * resonanceCompensation(cutoffHz);
    const double inputGain = 1.0 + 0.5 * feedbackGain; // makes up for the bass that the feedback takes
    const double offset = feedbackOffset(resonanceGain, blocksDc);
    const double dcShare = 2.0 * std::numbers::pi * kDcBlockerHz / getSampleRate();
    const auto mix =
        kLadderStageMix[static_cast<size_t>(std::clamp(plain(Parameter::type), 0.0f, kLadderStageMix.size() - 1.0f))];

    const double targetGain = stageGainFor(cutoffHz);
    const double target = targetGain * kShareOfGain;
    Stereo distance = (gains - targetGain) * kShareOfGain;
    Ladder state = ladder;

    const auto step = [&](Stereo x)
    {
        distance *= 1.0 - kGainShare;
        const Stereo a = target + distance;
        const Stereo keep = 1.0 - a;

        auto& [s1, s2, s3, s4] = state.stages;
        const Stereo u = x - feedbackGain * state.feedback;
        const Stereo lastS4 = s4;
        s1 = keep * s1 + a * u;
        s2 = keep * s2 + a * s1;
        s3 = keep * s3 + a * s2;
        s4 = keep * s4 + a * s3;
        state.feedback = zor::saturate(0.5 * s4 + (0.5 * lastS4 - offset));
        return mix[0] * u + mix[1] * s1 + mix[2] * s2;
    };

    const float* const samplerIn = input(Input::sampler);
    const float* const synthIn = input(Input::synth);
    float* const samplerOut = output(Output::sampler);
    float* const synthOut = output(Output::synth);

    for (int i = 0; i < numFrames; ++i)
    {
        const Stereo x = inputGain * Stereo{samplerIn[i], synthIn[i]};
        const Stereo first = step(x);
        Stereo y = 0.5 * (first + step(x));
        if (blocksDc)
        {
            state.dc += (y - state.dc) * dcShare;
            y -= state.dc;
        }
        samplerOut[i] = static_cast<float>(y[0]);
        synthOut[i] = static_cast<float>(y[1]);
    }
    ladder = state;
}

/** An engaged channel follows the amplitude envelope, the sampler's too: the mixer alone gives the sampler its own. */
void ZOR_AnalogFilter::blend(Input source, Output destination, Parameter amount, double smoothedAmount, int numFrames)
{
    const float dryGain = zor::dryWetGain(1.0f - static_cast<float>(smoothedAmount));
    const float wetGain = zor::dryWetGain(static_cast<float>(smoothedAmount));
    const bool engaged = normalised(amount) >= kEngagedAmount;

    const float* const dry = input(source);
    const float* const envelope = input(Input::ampEnvelope);
    float* const result = output(destination);
    for (int i = 0; i < numFrames; ++i)
        result[i] = (dry[i] * dryGain + result[i] * wetGain) * (engaged ? envelope[i] : 1.0f);
}
