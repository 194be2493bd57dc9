/*
 * Mixes a mono signal with five filtered copies of itself, each of which reaches one channel
 * directly and the other through its own delay. Designing the filters from the tables below comes
 * first and ends in a reset; each block then turns the width into a gliding spread, fills two side
 * buffers and mixes them with the centre. Filters and delays carry their state from one block to
 * the next.
 */
#include "dsp/blocks/Widener.h"

#include "dsp/Ports.h"

namespace
{
struct Band
{
    zor::IirCoefficients<2> (*design)(double hertz, double sampleRate, double q);
    double hertz;
    double q;
    float delaySeconds;
};

constexpr Band kPreFilter{zor::highPass, 300.0, 2.1, 0.0f};
constexpr std::array<Band, 5> kBands{{{zor::bandPass, 500.0, 1.1, 0.03f},
                                      {zor::bandPass, 1000.0, 2.1, 0.025f},
                                      {zor::bandPass, 4000.0, 2.1, 0.022f},
                                      {zor::bandPass, 6000.0, 2.1, 0.02f},
                                      {zor::highPass, 9600.0, 0.707, 0.018f}}};

constexpr float kWidestSpread = 0.9f;

// For each unit of spread.
constexpr float kCentreLoss = 0.05f;
constexpr float kBandGain = 0.4f;
constexpr float kCrossFeed = 0.2f;
constexpr float kOverallLoss = 0.25f;
} // namespace

// Runs against the width: 0 gives 0.9, 0.5 gives 0.45 and 1 gives 0.
float Widener::spreadFor(float width)
{
    return kWidestSpread * (1.0f - width);
}

void Widener::prepare(double sampleRate)
{
    preFilter.setCoefficients(kPreFilter.design(kPreFilter.hertz, sampleRate, kPreFilter.q));
    for (size_t band = 0; band < kNumBands; ++band)
    {
        // Five bands fill two pairs and half of a third: band 4 goes to pair 2, lane 0. Lane 1
        // there gets no coefficients, and spreadBands does not read it.
        bandPairs[band / 2].setLaneCoefficients(band % 2,
                                                kBands[band].design(kBands[band].hertz, sampleRate, kBands[band].q));
        delays[band].prepare(kBands[band].delaySeconds, sampleRate);
    }
    reset();
}

void Widener::reset()
{
    preFilter.clear();
    for (auto& pair : bandPairs)
        pair.clear();
    for (auto& delay : delays)
        delay.reset();
}

void Widener::process(const float* mono, float width, float* left, float* right, int numFrames)
{
    // Without a spread too: the bands and their delays must hold the last 30 ms when spreading starts again, and
    // whatever poisons them must show in the output, where the module notices it and resets.
    ZOR_AudioBuffer spread, leftBands{}, rightBands{};
    smoothedSpread.fill(spreadFor(width), spread.data(), numFrames);
    spreadBands(mono, leftBands.data(), rightBands.data(), numFrames);

    for (int i = 0; i < numFrames; ++i)
    {
        // At the full spread of 0.9 the centre is scaled by 0.955, a side's own bands by 0.36, the
        // other side's by 0.36 x 0.18 = 0.065, and the sum by 0.775.
        const float k = spread[i];
        const float centre = (1.0f - kCentreLoss * k) * mono[i];
        const float overall = 1.0f - kOverallLoss * k;
        left[i] = overall * (centre + kBandGain * k * (leftBands[i] + kCrossFeed * k * rightBands[i]));
        right[i] = overall * (centre + kBandGain * k * (rightBands[i] + kCrossFeed * k * leftBands[i]));
    }
}

// Adds to `left` and `right`, so the caller must hand them in zeroed.
void Widener::spreadBands(const float* mono, float* left, float* right, int numFrames)
{
    // On copies, which stay in registers.
    auto pre = preFilter;
    auto pairs = bandPairs;
    std::array<ZOR_AudioBuffer, kNumBands> bands;
    for (int i = 0; i < numFrames; ++i)
    {
        const zor::Stereo treble = zor::bothChannels(pre.process(mono[i]));
        for (size_t band = 0; band < kNumBands; band += 2)
        {
            const zor::Stereo pair = pairs[band / 2].process(treble);
            bands[band][i] = static_cast<float>(pair[0]);
            if (band + 1 < kNumBands)
                bands[band + 1][i] = static_cast<float>(pair[1]);
        }
    }
    preFilter = pre;
    bandPairs = pairs;

    float* early = left;
    float* late = right;
    for (size_t band = 0; band < kNumBands; ++band)
    {
        const float* const delayed = delays[band].process(bands[band].data(), numFrames);
        for (int i = 0; i < numFrames; ++i)
        {
            early[i] += bands[band][i];
            late[i] += delayed[i];
        }
        // Only the pointers change places: bands 0, 2 and 4 go straight to the left and late to
        // the right, bands 1 and 3 the other way round.
        std::swap(early, late);
    }
}
