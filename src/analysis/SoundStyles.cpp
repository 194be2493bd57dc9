/*
 * Sums windowed power spectra, weighs them as the ear does and turns the result into style tags.
 * One spectrum covers the whole active part and gives the centroid; a second covers what follows
 * the attack and gives the treble share and the harmonics. Where too little follows the attack,
 * the first stands in for the second.
 */
#include "analysis/SoundStyles.h"

#include "analysis/SoundVocabulary.h"

#include <juce_dsp/juce_dsp.h>

#include <bit>
#include <numbers>

namespace zor
{
namespace
{
constexpr size_t kFrameSize = 8192;
constexpr size_t kHop = kFrameSize / 2;
constexpr size_t kLastBin = kFrameSize / 2;

// The attack is bright in almost any sound, so brightness and harmonics are judged by what follows it.
constexpr double kAttackSeconds = 0.1;
constexpr double kShortestBodySeconds = 0.05;

constexpr double kTrebleFromHz = 1000.0;
constexpr double kDarkBelowDb = -40.0;
constexpr double kBrightAboveDb = -15.0;
constexpr double kSoftBelowHz = 130.0;
constexpr double kDistortedFromHz = 146.0;

constexpr int kHighestHarmonic = 20;
constexpr int kFewestRichHarmonics = 8;
constexpr double kHarmonicFloorDb = -40.0;
constexpr double kHighestShareOfRate = 0.45;
constexpr size_t kPartialHalfWidthBins = 3;

using Spectrum = std::vector<double>;

double powerToDb(double ratio)
{
    // The small term keeps the logarithm finite: a ratio of 0 gives -120 dB.
    return 10.0 * std::log10(ratio + 1e-12);
}

std::vector<float> makeHannWindow()
{
    std::vector<float> window(kFrameSize);
    for (size_t i = 0; i < kFrameSize; ++i)
        window[i] = static_cast<float>(0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * double(i) / (kFrameSize - 1)));
    return window;
}

/** Over frames that overlap by half. Only the first may reach past the end. */
Spectrum sumPowerSpectrum(std::span<const float> audio)
{
    thread_local const juce::dsp::FFT fft(std::countr_zero(kFrameSize));
    static const auto window = makeHannWindow();

    Spectrum power(kLastBin + 1);
    std::vector<float> frame;
    // The test for 0 gives a sound shorter than a frame its one spectrum. After that only whole
    // frames count: 12288 frames of audio give starts at 0 and 4096, and a rest shorter than a hop
    // is left out.
    for (size_t start = 0; start == 0 || start + kFrameSize <= audio.size(); start += kHop)
    {
        // The transform works in place and needs twice the room, for pairs of real and imaginary
        // parts. Clearing it each time removes the last result and pads a short frame, since the
        // copy below stops at the shorter range.
        frame.assign(2 * kFrameSize, 0.0f);
        std::ranges::transform(audio.subspan(start), window, frame.begin(), std::multiplies());
        fft.performRealOnlyForwardTransform(frame.data(), true);

        for (size_t bin = 0; bin <= kLastBin; ++bin)
            power[bin] += juce::square<double>(frame[2 * bin]) + juce::square<double>(frame[2 * bin + 1]);
    }
    return power;
}

/** IEC 61672, without the 2 dB that bring it to unity at 1 kHz: only ratios are taken here. */
double aWeighting(double hertz)
{
    const auto pole = [hertz](double poleHz) { return hertz * hertz + poleHz * poleHz; };
    return juce::square(12194.0 * hertz * hertz) / (pole(20.6) * std::sqrt(pole(107.7) * pole(737.9)) * pole(12194.0));
}

/** Where the power of a spectrum lies, to the ear. */
struct Balance
{
    double centroidHz = 0.0;
    double trebleDb = powerToDb(0.0); ///< relative to the whole
};

Balance balanceOf(const Spectrum& power, double binHz)
{
    double total = 0.0, moment = 0.0, treble = 0.0;
    for (size_t bin = 1; bin <= kLastBin; ++bin)
    {
        const double hertz = static_cast<double>(bin) * binHz;
        // The weighting is a gain in amplitude, so it is squared to act on power.
        const double heard = juce::square(aWeighting(hertz)) * power[bin];
        total += heard;
        moment += heard * hertz;
        treble += hertz >= kTrebleFromHz ? heard : 0.0;
    }
    // Without any power the defaults stand, 0 Hz and -120 dB, which counts as dark.
    return total > 0.0 ? Balance{moment / total, powerToDb(treble / total)} : Balance{};
}

double powerAround(const Spectrum& power, double hertz, double binHz)
{
    const auto centre = static_cast<size_t>(std::llround(hertz / binHz));
    double sum = 0.0;
    // The centre is raised before the subtraction, since unsigned numbers would wrap below 0. Bin
    // 0 stays out: a centre of 2 sums bins 1 to 5.
    for (size_t bin = std::max(centre, kPartialHalfWidthBins + 1) - kPartialHalfWidthBins;
         bin <= std::min(centre + kPartialHalfWidthBins, kLastBin); ++bin)
        sum += power[bin];
    return sum;
}

bool isRich(const Spectrum& power, double fundamentalHz, double sampleRate)
{
    const double binHz = sampleRate / kFrameSize;
    // The floor keeps a missing fundamental from dividing by 0.
    const double reference = std::max(powerAround(power, fundamentalHz, binHz), 1e-30);

    int heard = 0;
    // Harmonics near half the rate are not looked for. At 44100 Hz the limit is 19845 Hz, so a
    // fundamental of 2000 Hz has harmonics 2 to 9, just the eight that are needed.
    for (int n = 2; n <= kHighestHarmonic && n * fundamentalHz < kHighestShareOfRate * sampleRate; ++n)
        if (powerToDb(powerAround(power, n * fundamentalHz, binHz) / reference) > kHarmonicFloorDb)
            ++heard;
    return heard >= kFewestRichHarmonics;
}
} // namespace

juce::StringArray classifySoundStyles(std::span<const float> active, bool isShort, double fundamentalHz,
                                      double sampleRate)
{
    // The clamp leaves an empty body, and no invalid span, when the sound is shorter than the
    // attack.
    const auto body = active.subspan(std::min(static_cast<size_t>(kAttackSeconds * sampleRate), active.size()));
    const bool hasBody = body.size() > static_cast<size_t>(kShortestBodySeconds * sampleRate);

    const auto wholePower = sumPowerSpectrum(active);
    const auto bodyPower = hasBody ? sumPowerSpectrum(body) : wholePower;
    const double centroidHz = balanceOf(wholePower, sampleRate / kFrameSize).centroidHz;
    const double trebleDb = balanceOf(bodyPower, sampleRate / kFrameSize).trebleDb;

    juce::StringArray styles;
    if (trebleDb < kDarkBelowDb)
        styles.add(style::kDark);
    if (trebleDb > kBrightAboveDb)
        styles.add(style::kBright);
    if (isShort)
        return styles;

    // The two limits on the centroid leave a gap from 130 to 146 Hz, so no sound is both soft and
    // distorted.
    if (centroidHz < kSoftBelowHz && trebleDb <= kBrightAboveDb)
        styles.add(style::kSoft);
    if (centroidHz >= kDistortedFromHz && fundamentalHz > 0.0 && isRich(bodyPower, fundamentalHz, sampleRate))
        styles.add(style::kDistorted);
    return styles;
}
} // namespace zor
