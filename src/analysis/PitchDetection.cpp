#include "analysis/PitchDetection.h"

#include <juce_dsp/juce_dsp.h>

#include <bit>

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

/** The circular autocorrelation: the inverse transform of the power spectrum. */
std::vector<float> autocorrelate(std::span<const float> audio)
{
    // One for each thread: it takes longer to set up than to run, and it runs under a spin lock.
    thread_local const juce::dsp::FFT fft(std::countr_zero(kSize));

    std::vector<float> data(2 * kSize);
    std::ranges::copy(audio.first(std::min(audio.size(), kSize)), data.begin());
    fft.performRealOnlyForwardTransform(data.data(), true);

    for (size_t real = 0; real <= kSize; real += 2)
    {
        data[real] = juce::square(data[real]) + juce::square(data[real + 1]);
        data[real + 1] = 0.0f;
    }

    fft.performRealOnlyInverseTransform(data.data());
    data.resize(kSize);
    return data;
}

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
    const auto peaks = findKeyPeaks(autocorrelate(audio));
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
