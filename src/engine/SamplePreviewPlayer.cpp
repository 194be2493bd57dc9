/*
 * Copies the audio to preview into a stereo clip, hands that to the audio thread through clips,
 * and there resamples it by linear interpolation and adds it to the output. Stop requests, the end
 * and the position travel between the threads as atomics inside the clip. When another clip takes
 * over, the old one's fade is rendered ahead into fadingOut, which later blocks play out beside
 * the new clip.
 */
#include "engine/SamplePreviewPlayer.h"

namespace
{
constexpr double kFadeSeconds = 0.01;
constexpr float kLevel = 0.7f;
constexpr int kNumChannels = 2;

/** A fade at a higher rate is cut short at 10 ms of this one. */
constexpr double kHighestDeviceRate = 384000.0;
// 10 ms at 384000 Hz are 3840 frames, and one more is added.
constexpr int kLongestFadeFrames = static_cast<int>(kHighestDeviceRate * kFadeSeconds) + 1;

// The gain lost per output frame: at 48000 Hz it is 1/480, so a full gain is gone after about 480
// frames.
float fadeStepAt(double deviceRate)
{
    return static_cast<float>(1.0 / (deviceRate * kFadeSeconds));
}
} // namespace

ZOR_SamplePreviewPlayer::ZOR_SamplePreviewPlayer() : fadingOut(kNumChannels, kLongestFadeFrames) {}

void ZOR_SamplePreviewPlayer::play(const juce::AudioBuffer<float>& source, double sourceRate, double seconds)
{
    const auto length = static_cast<int>(std::min<double>(seconds * sourceRate, source.getNumSamples()));
    // Interpolation in mix reads pairs of frames, so a single frame could not sound.
    if (length <= 1 || source.getNumChannels() == 0)
        return;

    auto clip = std::make_shared<Clip>();
    clip->sampleRate = sourceRate;
    clip->audio.setSize(kNumChannels, length);
    // A mono source fills both channels, and source channels after the second are left out.
    for (int channel = 0; channel < kNumChannels; ++channel)
        clip->audio.copyFrom(channel, 0, source, std::min(channel, source.getNumChannels() - 1), 0, length);

    // The clip's end is faded in its own frames, 441 at 44100 Hz, so that cutting a longer source
    // short does not click.
    if (const int fadeLength = std::min(static_cast<int>(sourceRate * kFadeSeconds), length); fadeLength > 0)
        clip->audio.applyGainRamp(length - fadeLength, fadeLength, 1.0f, 0.0f);
    clips.publish(std::move(clip));
}

void ZOR_SamplePreviewPlayer::stop()
{
    // Only a flag is set; the audio thread lowers the gain block by block in mixPreview.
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
    // A clip counts as playing from the moment it is published, even before the audio thread has
    // picked it up.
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
    if (deviceRate <= 0.0)
        return;

    // What is heard stays until the next acquire, so its fade is made now.
    if (clips.hasNewer() && heard != nullptr && !heard->finished)
        keepFadingOut(*heard, deviceRate);

    heard = clips.acquire().object;
    // This also drops the fade just made for the replaced clip, so switching off is immediate.
    if (heard == nullptr)
        fadingOutLength = 0; // switched off
    mixFadingOut(out);

    if (heard != nullptr && !heard->finished)
        mix(*heard, out, out.getNumSamples(), deviceRate, heard->stopRequested ? fadeStepAt(deviceRate) : 0.0f);
}

int ZOR_SamplePreviewPlayer::mix(Clip& clip, juce::AudioBuffer<float>& out, int numFrames, double deviceRate,
                                 float fadeStep)
{
    // Source frames per output frame: a 44100 Hz clip on a 48000 Hz device advances by 0.91875.
    const double step = clip.sampleRate / deviceRate;
    const int numChannels = std::min(out.getNumChannels(), kNumChannels);

    double position = clip.readPosition;
    int frame = 0;
    for (; frame < numFrames; ++frame)
    {
        const auto index = static_cast<int>(position);
        // The last frame serves only as the second of a pair, so reading stops before it.
        if (index >= clip.audio.getNumSamples() - 1 || clip.gain <= 0.0f)
        {
            clip.finished = true;
            break;
        }

        // At position 10.25 the result is three quarters of frame 10 and one quarter of frame 11.
        const auto fraction = static_cast<float>(position - index);
        for (int channel = 0; channel < numChannels; ++channel)
        {
            const float* const pair = clip.audio.getReadPointer(channel, index);
            out.addSample(channel, frame, (pair[0] + fraction * (pair[1] - pair[0])) * clip.gain * kLevel);
        }
        clip.gain -= fadeStep;
        position += step;
    }
    clip.readPosition = position;
    return frame;
}

void ZOR_SamplePreviewPlayer::keepFadingOut(Clip& replaced, double deviceRate)
{
    // A fade that is still running goes on under this one.
    for (int channel = 0; channel < kNumChannels; ++channel)
    {
        // Frames not yet played move to the front and the rest is zeroed, because mix adds to what
        // it finds.
        float* const samples = fadingOut.getWritePointer(channel);
        std::copy_n(samples + fadingOutStart, fadingOutLength, samples);
        std::fill(samples + fadingOutLength, samples + kLongestFadeFrames, 0.0f);
    }
    fadingOutStart = 0;
    // The longer fade decides: with 100 frames left of an older one and 480 of this one, 480
    // remain to play.
    fadingOutLength =
        std::max(fadingOutLength, mix(replaced, fadingOut, kLongestFadeFrames, deviceRate, fadeStepAt(deviceRate)));
}

void ZOR_SamplePreviewPlayer::mixFadingOut(juce::AudioBuffer<float>& out)
{
    // A fade may span blocks: 480 frames in blocks of 128 go out as 128, 128, 128 and 96. The
    // level is already in the samples, so they are added unscaled.
    const int numFrames = std::min(out.getNumSamples(), fadingOutLength);
    for (int channel = 0; channel < std::min(out.getNumChannels(), kNumChannels); ++channel)
        out.addFrom(channel, 0, fadingOut, channel, fadingOutStart, numFrames);
    fadingOutStart += numFrames;
    fadingOutLength -= numFrames;
}
