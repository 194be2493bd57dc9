/*
 * Distorts two channels in stages that share the output buffers. In each sub-block the knobs'
 * smoothers move first, then the chosen type leaves its wet signal in the outputs, and the mix
 * blends the untouched inputs into them in place. The display level comes last, because it reads
 * the gains that the mix has just moved. The circuits' tables arrive separately, and two of the
 * types give silence as their wet signal until then.
 */
#include "dsp/TubeDistortion.h"

#include "dsp/blocks/DryWet.h"
#include "dsp/blocks/FastMaths.h"
#include "dsp/blocks/Saturator.h"
#include "dsp/blocks/Units.h"
#include "dsp/models/CircuitTables.h"

using zor::Stereo;

namespace
{
/** Brings the types to about one loudness. In the order of Type. */
constexpr std::array kTypeGains{0.88f, 1.2f, 0.95f, 0.5f, 1.0f};

constexpr double kLowestCornerHz = 6.0;

// The drive divides the crunch to give the slope, so it must stay above 0. At this floor a crunch
// of 1 gives a slope of 0.4 / 0.001 = 400.
constexpr double kLeastDrive = 0.001;
constexpr double kLeastSlope = 0.01;
constexpr double kSlopePerCrunch = 0.4;
constexpr float kDarkLimit = 14.0f;

/** Far beyond anything that the voice makes; it only keeps a broken sample out of the circuits' state. */
constexpr float kLargestCircuitInput = 1000.0f;

// The circuits' controls that have no knob, and how the others follow the crunch.
constexpr double kFull = 1.0;
constexpr double kMiddle = 0.5;
constexpr double kOverdriveLevel = 0.6;
constexpr double kTubeTreblePerCrunch = 1.25;

constexpr float kDisplayGain = 0.9f;
constexpr float kDisplayShare = 0.01f;

// Written so that NaN fails the comparison and becomes 0, as infinity does. A sample beyond the
// limit is dropped, not clamped: 1200 gives 0, while 1000 passes.
float finiteOrSilent(float sample)
{
    return std::abs(sample) <= kLargestCircuitInput ? sample : 0.0f;
}
} // namespace

ZOR_TubeDistortion::ZOR_TubeDistortion() : ZOR_Module_DSP(Input::count, Output::count, Parameter::count)
{
    smooth(
        drive, [this] { return std::max(kLeastDrive, static_cast<double>(plain(Parameter::drive))); },
        Parameter::drive);
    // After a reset the slope starts from the crunch itself.
    smoothFrom([this] { return plain(Parameter::crunch); }, slope,
               [this] { return std::max(kLeastSlope, kSlopePerCrunch * plain(Parameter::crunch) / drive.get()); },
               Parameter::crunch, Parameter::drive);
    smooth(
        lowCut, [this] { return std::max(kLowestCornerHz, static_cast<double>(plain(Parameter::lowCut))); },
        Parameter::lowCut);
    smooth(
        highCut, [this] { return std::max(kLowestCornerHz, static_cast<double>(plain(Parameter::highCut))); },
        Parameter::highCut);
    smooth(
        volume, [this] { return zor::decibelsToGain(plain(Parameter::outputVolume)); }, Parameter::outputVolume);

    // The lambdas hold references to the elements of `channels` and to this object, so both have
    // to stay where they are for as long as the lambdas are in use.
    for (auto& channel : channels)
    {
        smooth(
            channel.dryGain, [this, &channel] { return zor::dryWetGain(1.0f - heardAmount(channel, chosenType())); },
            channel.amount);
        smooth(
            channel.wetGain, [this, &channel] { return zor::dryWetGain(heardAmount(channel, chosenType())); },
            channel.amount);
    }

    smoothControls(overdrive, [this] { return overdriveControls(); });
    smoothControls(grunge, [this] { return grungeControls(); });
    smoothControls(tube, [this] { return tubeControls(); });
}

// The k-th target is picked from a freshly built set of controls, so the order in each set must
// match the model's numbering. `targets` is captured by value because the parameter is gone once
// this function returns.
template <typename Model>
void ZOR_TubeDistortion::smoothControls(Model& model, auto targets)
{
    for (size_t k = 0; k < Model::kNumControls; ++k)
        smoothFrom(
            0.0, model.getControl(k), [targets, k] { return targets()[k]; }, Parameter::drive, Parameter::crunch);
}

// The pointer is assigned without a lock while `renderCircuit` reads it, hence the rule that no
// sub-block may render meanwhile. Holding it also keeps the tables alive for the circuits that are
// given them.
void ZOR_TubeDistortion::requestTables()
{
    tables = zor::CircuitTables::acquire();
}

// Returns at once if no tables were requested.
void ZOR_TubeDistortion::waitForTables() const
{
    if (tables != nullptr)
        tables->waitUntilReady();
}

// Uses the same share as the measurement does, so that the meter falls equally fast per call
// whether the voice rests or merely has no wet signal.
void ZOR_TubeDistortion::processIdle()
{
    displayLevel.approach(0.0f, kDisplayShare);
}

float ZOR_TubeDistortion::getDisplayValue(DisplayValue id) const
{
    return id == DisplayValue::distortionLevel ? displayLevel.get() : 0.0f;
}

void ZOR_TubeDistortion::prepare()
{
    const auto rate = static_cast<int>(getSampleRate());
    overdrive.prepare(rate, kMaxSubBlockFrames);
    grunge.prepare(rate, kMaxSubBlockFrames);
    tube.prepare(rate, kMaxSubBlockFrames);
}

void ZOR_TubeDistortion::resetState()
{
    // All three are reset, whichever type is chosen, since a circuit that is not running still
    // holds the state of its last use.
    overdrive.reset();
    grunge.reset();
    tube.reset();
    bandLimit.clear();
}

void ZOR_TubeDistortion::process(int numFrames)
{
    // Read once, so that the renderer and the mix agree on the type within a sub-block.
    const Type type = chosenType();
    followKnobs();

    if (type == Type::dark)
        renderDark(numFrames);
    else if (type != Type::none)
        renderCircuit(type, numFrames);
    else
        for (const auto& channel : channels)
            std::copy_n(input(channel.source), numFrames, output(channel.destination));

    mix(type, numFrames);
    measureDisplayLevel(numFrames);
}

// The clamp also keeps the result a valid index into `kTypeGains`. For example, 2.7 gives 2, which
// is grunge, and 7 gives 4, which is none.
ZOR_TubeDistortion::Type ZOR_TubeDistortion::chosenType() const
{
    // A value between two types counts as the lower, which is the one that its text shows.
    return static_cast<Type>(std::clamp(plain(Parameter::type), 0.0f, static_cast<float>(Type::none)));
}

// Switching off or choosing none counts as an amount of 0, so both reach the mix as a new target
// for its smoothed gains. That is why `process` still copies the input into the outputs under
// none: the wet share that is fading away needs a signal.
float ZOR_TubeDistortion::heardAmount(const Channel& channel, Type type) const
{
    const bool isHeard = normalised(Parameter::on) != 0.0f && type != Type::none;
    return isHeard ? normalised(channel.amount) : 0.0f;
}

// Takes one smoothing step per sub-block. The drive must come first, because the slope's target
// divides by it: a crunch of 0.5 and a drive of 2 aim at 0.4 * 0.5 / 2 = 0.1. The floors apply to
// the smoothed value and are written back, so the smoothers themselves stay at or above them.
void ZOR_TubeDistortion::followKnobs()
{
    drive.set(std::max(kLeastDrive, drive.next(plain(Parameter::drive))));
    slope.set(std::max(kLeastSlope, slope.next(kSlopePerCrunch * plain(Parameter::crunch) / drive.get())));
    lowCut.set(std::max(kLowestCornerHz, lowCut.next(plain(Parameter::lowCut))));
    highCut.set(std::max(kLowestCornerHz, highCut.next(plain(Parameter::highCut))));
}

ZOR_OverdriveModel::Controls ZOR_TubeDistortion::overdriveControls() const
{
    const double crunch = std::clamp(normalised(Parameter::crunch), 0.0f, 1.0f);
    return {crunch, std::clamp(normalised(Parameter::drive), 0.0f, 1.0f), kOverdriveLevel, kFull};
}

ZOR_GrungeModel::Controls ZOR_TubeDistortion::grungeControls() const
{
    const double crunch = std::clamp(normalised(Parameter::crunch), 0.0f, 1.0f);
    // The first control covers just the upper half of its range: a crunch of 0 gives 0.5, 0.5
    // gives 0.75 and 1 gives 1.
    return {std::lerp(kMiddle, kFull, crunch), std::clamp(normalised(Parameter::drive), 0.0f, 1.0f), kFull, kFull};
}

ZOR_TubeModel::Controls ZOR_TubeDistortion::tubeControls() const
{
    const double crunch = std::clamp(normalised(Parameter::crunch), 0.0f, 1.0f);
    // The last control rises faster than the crunch. It reaches 1 at a crunch of 0.8 and ends at
    // 1.25.
    return {std::clamp(normalised(Parameter::drive), 0.0f, 1.0f),
            kFull,
            kFull,
            crunch,
            kMiddle,
            kTubeTreblePerCrunch * crunch};
}

// Filters both buffers in place. The audio and the display pass separate `filters`, so that
// neither disturbs the other's history while both follow the same smoothed corners.
void ZOR_TubeDistortion::limitBand(zor::BandLimit& filters, float* first, float* second, int numFrames)
{
    filters.setCorners(lowCut.get(), highCut.get(), getSampleRate());
    filters.process(first, second, first, second, numFrames);
}

/** A soft half-wave rectifier, which gives mostly even harmonics, and then soft clipping. */
void ZOR_TubeDistortion::renderDark(int numFrames)
{
    const auto gain = static_cast<float>(drive.get() + 1.0);
    // Turns base e into base 2 for `fastExp2`, so that the loop computes x / (1 + e^(-slope * x)).
    // With a slope of 1, an x of 2 gives about 1.76 and -2 gives about -0.24, which is the
    // half-wave shape. At the least slope both halves come out near x / 2.
    const auto exponent = static_cast<float>(-slope.get() * std::numbers::log2e);

    for (const auto& channel : channels)
    {
        const float* const dry = input(channel.source);
        float* const wet = output(channel.destination);
        for (int i = 0; i < numFrames; ++i)
        {
            const float driven = zor::clampFinite(gain * dry[i], -kDarkLimit, kDarkLimit);
            wet[i] = driven / (1.0f + zor::fastExp2(exponent * driven));
        }
    }

    // Comes before the saturator, so that the low cut reduces the offset that the lopsided curve
    // adds and the clipping then acts on a more centred signal.
    limitBand(bandLimit, output(Output::sampler), output(Output::synth), numFrames);

    for (const auto& channel : channels)
    {
        float* const wet = output(channel.destination);
        for (int i = 0; i < numFrames; ++i)
            wet[i] = zor::saturate(wet[i]);
    }
}

void ZOR_TubeDistortion::renderCircuit(Type type, int numFrames)
{
    // `wetFrames` starts at zero, which is what makes a circuit without tables silent. `dryFrames`
    // is filled only up to `numFrames`, so the spans below keep the circuits off the rest.
    std::array<Stereo, kMaxSubBlockFrames> dryFrames, wetFrames{};
    for (int i = 0; i < numFrames; ++i)
        dryFrames[i] = Stereo{finiteOrSilent(input(Input::sampler)[i]), finiteOrSilent(input(Input::synth)[i])};

    const auto dry = std::span(dryFrames).first(static_cast<size_t>(numFrames));
    const auto wet = std::span(wetFrames).first(dry.size());

    if (type == Type::overdrive)
    {
        overdrive.process(overdriveControls(), dry, wet);
    }
    else if (type == Type::grunge && tables != nullptr && tables->getGrunge() != nullptr)
    {
        // Handed over in each sub-block, since the tables may become ready between any two of
        // them.
        grunge.getStage().setTables(*tables->getGrunge());
        grunge.process(grungeControls(), dry, wet);
    }
    else if (type == Type::tube && tables != nullptr && tables->getTube() != nullptr)
    {
        tube.getStage().setTables(*tables->getTube());
        tube.process(tubeControls(), dry, wet);
    }

    for (int i = 0; i < numFrames; ++i)
    {
        output(Output::sampler)[i] = static_cast<float>(wet[i][0]);
        output(Output::synth)[i] = static_cast<float>(wet[i][1]);
    }
    limitBand(bandLimit, output(Output::sampler), output(Output::synth), numFrames);
}

void ZOR_TubeDistortion::mix(Type type, int numFrames)
{
    // Under "Over" the volume takes two steps in each frame.
    constexpr double kVolumeShare = 0.05;
    // Two steps of 0.05 leave 0.95 * 0.95 = 0.9025 of the distance, so the combined share is
    // 0.0975.
    volume.setShare(type == Type::overdrive ? kVolumeShare * (2.0 - kVolumeShare) : kVolumeShare);

    ZOR_AudioBuffer volumes, dryGains, wetGains;
    // Filled once before the loop, so that the volume's smoother advances once per sub-block and
    // both channels get the same curve. The dry and wet gains belong to each channel.
    volume.fill(zor::decibelsToGain(plain(Parameter::outputVolume)), volumes.data(), numFrames);
    const float typeGain = kTypeGains[static_cast<size_t>(type)];

    for (auto& channel : channels)
    {
        const float amount = heardAmount(channel, type);
        channel.dryGain.fill(zor::dryWetGain(1.0f - amount), dryGains.data(), numFrames);
        channel.wetGain.fill(zor::dryWetGain(amount), wetGains.data(), numFrames);

        const float* const dry = input(channel.source);
        // Still holds the wet signal here, and each frame is read before it is overwritten. Volume
        // and type gain act on the wet part only.
        float* const result = output(channel.destination);
        for (int i = 0; i < numFrames; ++i)
            result[i] = wetGains[i] * volumes[i] * typeGain * result[i] + dryGains[i] * dry[i];
    }
}

/** The display follows a plain saturator, so that it answers the drive in the same way under every type. */
void ZOR_TubeDistortion::measureDisplayLevel(int numFrames)
{
    // Tests the smoothed gains, not the knobs, so the display goes on until the fade-out is
    // complete. Clearing the filters keeps old signal from showing up when the wet gain returns.
    if (std::ranges::all_of(channels, [](const auto& channel) { return channel.wetGain.isAt(0.0); }))
    {
        displayBandLimit.clear();
        displayLevel.approach(0.0f, kDisplayShare);
        return;
    }

    std::array<ZOR_AudioBuffer, zor::kNumChannels> shaped;
    for (size_t c = 0; c < channels.size(); ++c)
    {
        const float* const dry = input(channels[c].source);
        // Takes the drive directly from the knob, without smoothing or floor. A drive of 2 gives
        // the sampler a gain of 6 and the synth 1.6.
        const float gain = plain(Parameter::drive) * channels[c].displayDrive;
        for (int i = 0; i < numFrames; ++i)
            shaped[c][i] = zor::saturate(gain * finiteOrSilent(dry[i]));
    }
    limitBand(displayBandLimit, shaped[0].data(), shaped[1].data(), numFrames);

    ZOR_AudioBuffer sum{};
    for (size_t c = 0; c < channels.size(); ++c)
    {
        const float* const dry = input(channels[c].source);
        // The wet gain counts twice below: once on the shaped signal and once on the whole
        // channel, so a channel without wet signal adds nothing, not even its dry part. With both
        // gains at 0.5, a shaped 0.8 and a dry 0.4 add 0.9 * 0.5 * (0.4 + 0.2) = 0.27.
        const auto wetGain = static_cast<float>(channels[c].wetGain.get() * volume.get());
        const auto dryGain = static_cast<float>(channels[c].dryGain.get());
        for (int i = 0; i < numFrames; ++i)
            sum[i] += kDisplayGain * wetGain * (wetGain * shaped[c][i] + dryGain * dry[i]);
    }
    displayLevel.approach(zor::rmsOf(sum.data(), numFrames), kDisplayShare);
}
