#include "dsp/AnalogFilter.h"

#include "dsp/blocks/Biquad.h"
#include "dsp/blocks/DryWet.h"
#include "dsp/blocks/Saturator.h"
#include "dsp/blocks/Units.h"

using zor::Stereo;

namespace
{
constexpr int kStepsPerFrame = 2;
constexpr double kHighestCutoffHz = 12428.848;
constexpr double kFullResonanceGain = 4.01;
constexpr double kDcBlockerHz = 1.0;

/** Makes the feedback's saturation lopsided, and starts the self-oscillation without any input. */
constexpr double kFeedbackOffset = 0.1;
constexpr double kDcFixOffsetFromResonance = 0.7;

/** From this wet amount on, the amplitude envelope follows the filter, so that its ringing ends with the note. */
constexpr float kEngagedAmount = 1e-4f;

/** The weights of the ladder's input and of its first two stages, for each type. */
constexpr std::array<std::array<double, 3>, 3> kLadderStageMix{{
    {0.0, 0.0, 1.0},  // low-pass
    {0.0, 2.0, -2.0}, // band-pass
    {1.0, -2.0, 1.0}, // high-pass
}};

/** Evens out the resonance over the cutoff's range. */
double resonanceCompensation(double hertz)
{
    return 1.0003 + hertz * (4.1825e-5 + hertz * (-1.9622e-9 + hertz * (2.0765e-14 - hertz * 1.2589e-18)));
}

double feedbackOffset(double resonance, bool dcFix)
{
    const double share = (resonance - kDcFixOffsetFromResonance) / (1.0 - kDcFixOffsetFromResonance);
    return kFeedbackOffset * (dcFix ? std::clamp(share, 0.0, 1.0) : 1.0);
}
} // namespace

void ZOR_AnalogFilter::resetState()
{
    ladder = {};
    smoothedCoefficient.set(coefficientFor(plain(Parameter::cutoff)));
    samplerWet.set(normalised(Parameter::samplerDryWet));
    synthWet.set(normalised(Parameter::synthDryWet));
    inputLevel.set(0.0f);
}

void ZOR_AnalogFilter::processIdle(int numFrames)
{
    smoothedCoefficient.skip(coefficientFor(plain(Parameter::cutoff)), numFrames);
}

void ZOR_AnalogFilter::process(int numFrames)
{
    inputLevel.approach(zor::rmsOf(input(Input::sampler), numFrames), 1.0f);
    const double samplerAmount = samplerWet.next(normalised(Parameter::samplerDryWet));
    const double synthAmount = synthWet.next(normalised(Parameter::synthDryWet));

    // The channels share one smoother, and the synth's takes it up where the sampler's leaves it.
    const double cutoffHz = modulatedCutoff();
    const double target = coefficientFor(cutoffHz);
    const int steps = kStepsPerFrame * numFrames;
    const Stereo coefficients{smoothedCoefficient.get(), smoothedCoefficient.skip(target, steps)};
    smoothedCoefficient.skip(target, steps);

    // The ladder runs on while neither channel hears it: resonant and low, it holds its past for seconds, and a wet
    // amount turned up after a rest must find it where it would have been.
    runLadder(cutoffHz, coefficients, numFrames);

    const Input samplerEnvelope = samplerEnvelopeBypass ? Input::samplerEnvelope : Input::ampEnvelope;
    blend(Input::sampler, samplerEnvelope, Output::sampler, Parameter::samplerDryWet, samplerAmount, numFrames);
    blend(Input::synth, Input::ampEnvelope, Output::synth, Parameter::synthDryWet, synthAmount, numFrames);
}

double ZOR_AnalogFilter::modulatedCutoff() const
{
    const float pitch = input(Input::modulation)[0] + (isOn(Parameter::keyFollow) ? input(Input::pitch)[0] : 0.0f);
    const double hertz = plain(Parameter::cutoff) * zor::semitonesToRatio(zor::kSemitonesPerPitchUnit * pitch);
    return zor::limitCorner(std::min(hertz, kHighestCutoffHz), getSampleRate());
}

/** The share of the way to its input that a stage covers in one step. The cubic corrects the tuning. */
double ZOR_AnalogFilter::coefficientFor(double cutoffHz)
{
    const double v = zor::limitCorner(cutoffHz, getSampleRate()) / (kStepsPerFrame * getSampleRate());
    if (v != lastCutoffPerRate)
    {
        const double tuning = 0.9988 + v * (-0.649 + v * (0.4955 + v * 1.873));
        lastCutoffPerRate = v;
        lastCoefficient = 2.0 * (1.0 - std::exp(-std::numbers::pi * v * tuning));
    }
    return lastCoefficient;
}

/** Leaves the filtered signal in the outputs. The stages themselves are linear: their transistors would saturate
    86 dB above full scale, and bend a signal at full scale by less than a float resolves. */
void ZOR_AnalogFilter::runLadder(double cutoffHz, Stereo coefficients, int numFrames)
{
    const bool blocksDc = dcFix;
    const double resonance = normalised(Parameter::resonance);
    const double feedbackGain = resonance * kFullResonanceGain * resonanceCompensation(cutoffHz);
    const double inputGain = 1.0 + 0.5 * feedbackGain; // makes up for the bass that the feedback takes
    const double offset = feedbackOffset(resonance, blocksDc);
    const double dcShare = 2.0 * std::numbers::pi * kDcBlockerHz / getSampleRate();
    const auto mix =
        kLadderStageMix[static_cast<size_t>(std::clamp(plain(Parameter::type), 0.0f, kLadderStageMix.size() - 1.0f))];

    const double target = coefficientFor(cutoffHz);
    Stereo distance = coefficients - target;
    Ladder state = ladder;

    const auto step = [&](Stereo x)
    {
        distance *= 1.0 - kCoefficientShare;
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

void ZOR_AnalogFilter::blend(Input source, Input envelopeSource, Output destination, Parameter amount,
                             double smoothedAmount, int numFrames)
{
    const float dryGain = zor::dryWetGain(1.0f - static_cast<float>(smoothedAmount));
    const float wetGain = zor::dryWetGain(static_cast<float>(smoothedAmount));
    const bool engaged = normalised(amount) >= kEngagedAmount;

    const float* const dry = input(source);
    const float* const envelope = input(envelopeSource);
    float* const result = output(destination);
    for (int i = 0; i < numFrames; ++i)
        result[i] = (dry[i] * dryGain + result[i] * wetGain) * (engaged ? envelope[i] : 1.0f);
}
