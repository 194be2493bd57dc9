#include "engine/SamplePreviewPlayer.h"

namespace
{
constexpr double kFadeSeconds = 0.01;
constexpr float kLevel = 0.7f;
constexpr int kNumChannels = 2;
} // namespace

void ZOR_SamplePreviewPlayer::play(const juce::AudioBuffer<float>& source, double sourceRate, double seconds)
{
    const auto length = static_cast<int>(std::min<double>(seconds * sourceRate, source.getNumSamples()));
    if (length <= 1 || source.getNumChannels() == 0)
        return;

    auto clip = std::make_shared<Clip>();
    clip->sampleRate = sourceRate;
    clip->audio.setSize(kNumChannels, length);
    for (int channel = 0; channel < kNumChannels; ++channel)
        clip->audio.copyFrom(channel, 0, source, std::min(channel, source.getNumChannels() - 1), 0, length);

    if (const int fadeLength = std::min(static_cast<int>(sourceRate * kFadeSeconds), length); fadeLength > 0)
        clip->audio.applyGainRamp(length - fadeLength, fadeLength, 1.0f, 0.0f);
    clips.publish(std::move(clip));
}

void ZOR_SamplePreviewPlayer::stop()
{
    if (const auto clip = clips.current())
        clip->stopRequested = true;
}

void ZOR_SamplePreviewPlayer::setEnabled(bool shouldBeEnabled)
{
    enabled = shouldBeEnabled;
    if (!shouldBeEnabled)
        clips.publish(nullptr);
}

bool ZOR_SamplePreviewPlayer::isPlaying() const
{
    const auto clip = clips.current();
    return clip != nullptr && !clip->finished;
}

double ZOR_SamplePreviewPlayer::getPositionSeconds() const
{
    const auto clip = clips.current();
    return clip != nullptr ? clip->readPosition / clip->sampleRate : 0.0;
}

void ZOR_SamplePreviewPlayer::mixPreview(juce::AudioBuffer<float>& out, double deviceRate)
{
    auto* const clip = clips.acquire().object;
    if (clip == nullptr || clip->finished || deviceRate <= 0.0)
        return;

    const double step = clip->sampleRate / deviceRate;
    const float fadeStep = clip->stopRequested ? static_cast<float>(1.0 / (deviceRate * kFadeSeconds)) : 0.0f;
    const int numChannels = std::min(out.getNumChannels(), kNumChannels);

    double position = clip->readPosition;
    for (int frame = 0; frame < out.getNumSamples(); ++frame)
    {
        const auto index = static_cast<int>(position);
        if (index >= clip->audio.getNumSamples() - 1 || clip->gain <= 0.0f)
        {
            clip->finished = true;
            break;
        }

        const auto fraction = static_cast<float>(position - index);
        for (int channel = 0; channel < numChannels; ++channel)
        {
            const float* const pair = clip->audio.getReadPointer(channel, index);
            out.addSample(channel, frame, (pair[0] + fraction * (pair[1] - pair[0])) * clip->gain * kLevel);
        }
        clip->gain -= fadeStep;
        position += step;
    }
    clip->readPosition = position;
}
