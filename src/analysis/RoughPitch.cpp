#include "analysis/RoughPitch.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace zor
{
namespace
{
constexpr double kWorkingRateHz = 11025.0;
constexpr double kLongestWindowSeconds = 0.3;
constexpr double kHighestPitchHz = 1000.0;
constexpr double kLowestPitchHz = 22.0;
constexpr double kClearDip = 0.15;
constexpr double kShallowestDip = 0.35;

/** Means of `factor` frames, from a window that leaves out the first three tenths of the sound, where the attack is. */
std::vector<double> decimateWindow(std::span<const float> sound, double sampleRate, size_t factor)
{
    const auto longest = static_cast<size_t>(sampleRate * kLongestWindowSeconds);
    const auto window = sound.subspan(sound.size() * 3 / 10, std::min(sound.size() * 7 / 10, longest));

    std::vector<double> means(window.size() / factor);
    for (size_t i = 0; i < means.size(); ++i)
    {
        const auto group = window.subspan(i * factor, factor);
        means[i] = std::accumulate(group.begin(), group.end(), 0.0) / static_cast<double>(factor);
    }
    return means;
}

/** For each lag, how much the signal differs from itself that much later, over the mean of that for the smaller lags.
    It dips towards 0 at the period. */
std::vector<double> normalisedDifference(const std::vector<double>& signal, size_t largestLag)
{
    std::vector<double> result(largestLag + 1, 1.0);
    double total = 0.0;
    for (size_t lag = 1; lag <= largestLag; ++lag)
    {
        double difference = 0.0;
        for (size_t i = 0; i + largestLag < signal.size(); ++i)
            difference += (signal[i] - signal[i + lag]) * (signal[i] - signal[i + lag]);

        total += difference;
        if (total > 0.0)
            result[lag] = difference * static_cast<double>(lag) / total;
    }
    return result;
}

/** The bottom of the first clear dip, or else of the deepest. */
std::optional<size_t> findDip(const std::vector<double>& curve, size_t smallestLag)
{
    const auto first = curve.begin() + static_cast<std::ptrdiff_t>(smallestLag);
    const auto last = curve.end() - 1;

    auto dip = std::find_if(first, last, [](double value) { return value < kClearDip; });
    if (dip == last)
        dip = std::min_element(first, last);
    while (dip + 1 < last && dip[1] < dip[0])
        ++dip;

    if (*dip > kShallowestDip)
        return std::nullopt;
    return static_cast<size_t>(dip - curve.begin());
}

double refineDip(const std::vector<double>& curve, size_t lag)
{
    const double bend = curve[lag - 1] - 2.0 * curve[lag] + curve[lag + 1];
    const double offset = std::abs(bend) > 1e-12 ? 0.5 * (curve[lag - 1] - curve[lag + 1]) / bend : 0.0;
    return static_cast<double>(lag) + offset;
}
} // namespace

std::optional<double> estimateRoughPitch(std::span<const float> sound, double sampleRate)
{
    const auto factor = std::max<size_t>(1, static_cast<size_t>(sampleRate / kWorkingRateHz));
    const double rate = sampleRate / static_cast<double>(factor);
    const auto signal = decimateWindow(sound, sampleRate, factor);

    const auto smallestLag = std::max<size_t>(2, static_cast<size_t>(rate / kHighestPitchHz));
    const auto largestLag = std::min(signal.size() / 2, static_cast<size_t>(rate / kLowestPitchHz));
    if (signal.size() < 4 * smallestLag + 16 || smallestLag + 2 >= largestLag)
        return std::nullopt;

    const auto curve = normalisedDifference(signal, largestLag);
    const auto dip = findDip(curve, smallestLag);
    if (!dip)
        return std::nullopt;

    // At either end of the range the curve may be a slope and no dip, and its vertex anywhere at all.
    const double period = refineDip(curve, *dip);
    return period >= 2.0 ? std::optional(rate / period) : std::nullopt;
}
} // namespace zor
