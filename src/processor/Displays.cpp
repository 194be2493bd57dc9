/*
 * Feeds the oscilloscope and the spectrum analysers from fixed module outputs of the voice, and
 * draws the curves for the editor. The spectrum setting counts only at construction, when the
 * analysers are made for all curves or for none; the other methods just test which it was. Audio
 * arrives through feed, which does nothing unless watched is set.
 */
#include "processor/Displays.h"

namespace zor
{
namespace
{
struct Source
{
    Module module;
    int output;
};

constexpr Source kScopeSource{Module::mixer, 1};
constexpr std::array kSpectrumSources{Source{Module::mixer, 2}, Source{Module::compressor, 1},
                                      Source{Module::compressor, 0}}; // by SpectrumCurve
constexpr double kAnalyserFifoSeconds = 2.0;

int fftOrderFor(SpectrumSetting spectrum)
{
    // The order is an exponent of two: 10 stands for 1024 points, 11 for 2048 and 13 for 8192.
    switch (spectrum)
    {
        case SpectrumSetting::low: return 10;
        case SpectrumSetting::high: return 13;
        default: return 11;
    }
}

std::span<const float> framesOf(const ZOR_LevelManagerInterface* engine, Source source, int numFrames)
{
    // A resting voice still feeds zeros, so the curves can fall. The span may point here because
    // the array is static, but numFrames must not exceed kMaxSubBlockFrames.
    static constexpr std::array<float, kMaxSubBlockFrames> kSilence{};
    return {engine != nullptr ? engine->getModuleOutput(source.module, source.output) : kSilence.data(),
            static_cast<size_t>(numFrames)};
}
} // namespace

Displays::Displays(SpectrumSetting spectrum)
{
    if (spectrum != SpectrumSetting::off)
        for (auto& analyser : analysers)
            analyser = std::make_unique<Analyser>(fftOrderFor(spectrum));

    scopeRenderThread.startThread();
}

void Displays::prepare(double sampleRate)
{
    scope.prepare(sampleRate);
    if (isSpectrumEnabled())
        for (auto& analyser : analysers)
            analyser->setup(static_cast<int>(kAnalyserFifoSeconds * sampleRate), static_cast<float>(sampleRate));
}

void Displays::release()
{
    if (isSpectrumEnabled())
        for (auto& analyser : analysers)
            analyser->stop();
}

void Displays::feed(const ZOR_LevelManagerInterface* engine, int numFrames, float spectrumGain) noexcept
{
    if (!watched)
        return;

    scope.addSamples(framesOf(engine, kScopeSource, numFrames));
    if (isSpectrumEnabled())
        for (size_t curve = 0; curve < analysers.size(); ++curve)
            analysers[curve]->pushSamples(framesOf(engine, kSpectrumSources[curve], numFrames), spectrumGain);
}

bool Displays::takeNewSpectrumData()
{
    bool anyIsNew = false;
    // The |= does not short-circuit, so each analyser gives up its new data even after an earlier
    // one had some.
    if (isSpectrumEnabled())
        for (auto& analyser : analysers)
            anyIsNew |= analyser->takeNewData();
    return anyIsNew;
}

void Displays::createSpectrumPath(juce::Path& path, juce::Rectangle<int> bounds, SpectrumCurve curve) const
{
    if (isSpectrumEnabled())
        analysers[static_cast<size_t>(curve)]->createPath(path, bounds.toFloat());
}
} // namespace zor
