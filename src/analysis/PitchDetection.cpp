#include "analysis/PitchDetection.h"

#include <juce_dsp/juce_dsp.h>

#include <bit>
#include <numbers>

namespace zor
{
namespace
{
constexpr size_t kSize = kPitchDetectionFrames;
constexpr size_t kLastLag = kSize - 1;
constexpr float kSmallestPeak = 0.1f;
constexpr float kLowestPitchHz = 25.0f;

/** The first peak that comes this close to the highest is the period; later ones are its multiples. */
constexpr float kShareOfHighestPeak = 0.87f;

struct Peak
{
    float lag;
    float height;
};

/** The circular autocorrelation: the inverse transform of the power spectrum.

    An import spends most of its time here. The framework's real transforms are complex ones of the full length that
    allocate at every call, so this takes the even and the odd frames as the two parts of a complex signal of half the
    length, and keeps its buffers. */
class Autocorrelator
{
public:
    /** The result is valid until the next call. */
    const std::vector<float>& correlate(std::span<const float> audio)
    {
        const auto used = audio.first(std::min(audio.size(), kSize));
        std::fill(std::ranges::copy(used, frames.begin()).out, frames.end(), 0.0f);

        auto* const pairs = reinterpret_cast<Complex*>(frames.data());
        fft.perform(pairs, spectrum.data(), false);
        computePower();
        fft.perform(power.data(), pairs, true);
        return frames;
    }

private:
    using Complex = std::complex<float>;
    static constexpr size_t kHalf = kSize / 2;

    /** With E and O the spectra of the even and the odd frames, bins k and k + kHalf are E + wO and E - wO. The sum and
        the difference of their powers are in turn the spectra of the even and the odd lags. */
    void computePower()
    {
        const auto step = std::polar(1.0, -std::numbers::pi / kHalf);
        std::complex<double> rotation = 1.0;
        for (size_t k = 0; k < kHalf; ++k, rotation *= step)
        {
            const Complex w(rotation);
            const Complex mirrored = std::conj(spectrum[(kHalf - k) % kHalf]);
            const Complex even = 0.5f * (spectrum[k] + mirrored);
            const Complex odd = Complex(0.0f, -0.5f) * (spectrum[k] - mirrored);

            const float cross = 2.0f * (std::conj(even) * w * odd).real();
            power[k] = std::norm(even) + std::norm(odd) + Complex(0.0f, cross) * std::conj(w);
        }
    }

    const juce::dsp::FFT fft{std::countr_zero(kHalf)};
    std::vector<float> frames = std::vector<float>(kSize);
    std::vector<Complex> spectrum = std::vector<Complex>(kHalf), power = spectrum;
};

/** Skips the lobe around lag 0, where every signal matches itself. */
size_t firstLagToSearch(const std::vector<float>& correlation)
{
    size_t lag = 0;
    while (lag < kLastLag / 3 && correlation[lag] > 0.0f)
        ++lag;
    return std::max<size_t>(lag, 1);
}

/** The vertex of the parabola through a local maximum and its neighbours. */
Peak refine(const std::vector<float>& correlation, size_t lag)
{
    const float tilt = correlation[lag - 1] - correlation[lag + 1];
    const float bend = correlation[lag + 1] + correlation[lag - 1] - 2.0f * correlation[lag];
    if (bend >= 0.0f)
        return {static_cast<float>(lag), correlation[lag]};
    return {static_cast<float>(lag) + tilt / (2.0f * bend), correlation[lag] - tilt * tilt / (8.0f * bend)};
}

/** The highest local maximum of each positive lobe. */
std::vector<Peak> findKeyPeaks(const std::vector<float>& correlation)
{
    std::vector<Peak> peaks;
    for (size_t lag = firstLagToSearch(correlation); lag < kLastLag; ++lag)
    {
        std::optional<size_t> best;
        for (; lag < kLastLag && correlation[lag] > 0.0f; ++lag)
        {
            const bool isMaximum = correlation[lag] > correlation[lag - 1] && correlation[lag] >= correlation[lag + 1];
            if (isMaximum && (!best || correlation[lag] > correlation[*best]))
                best = lag;
        }

        if (best && correlation[*best] > kSmallestPeak)
            peaks.push_back(refine(correlation, *best));
    }
    return peaks;
}
} // namespace

std::optional<float> detectPitch(std::span<const float> audio, double sampleRate)
{
    // One for each thread: it takes longer to set up than to run.
    thread_local Autocorrelator autocorrelator;
    const auto peaks = findKeyPeaks(autocorrelator.correlate(audio));
    if (peaks.empty())
        return std::nullopt;

    const float threshold = kShareOfHighestPeak * std::ranges::max(peaks, {}, &Peak::height).height;
    const auto period = std::ranges::find_if(peaks, [&](const Peak& peak) { return peak.height >= threshold; });
    if (period == peaks.end())
        return std::nullopt;

    const float pitch = static_cast<float>(std::trunc(sampleRate)) / period->lag;
    return pitch > kLowestPitchHz ? std::optional(pitch) : std::nullopt;
}
} // namespace zor
