#include "dsp/Sampler.h"

#include "dsp/blocks/Units.h"
#include "library/Sample.h"

#include <numbers>

namespace
{
constexpr double kCentreNoteHz = 261.62;
constexpr double kLowestPitchHz = 10.0;
constexpr double kHighestPitchHz = 1e6;
constexpr double kLowestTransposition = 0.001;

/** log2(1.0594631): the sampler's semitone is that rounded ratio. */
constexpr double kOctavesPerSemitone = 0.083333341014;

constexpr float kFadeSmoothing = 0.01f;
constexpr float kNoAttack = 0.0001f;
constexpr float kEarliestLoopEnd = 10.0f;
constexpr float kMeterFall = 0.008f;

constexpr double kHandOverSeconds = 0.002;
constexpr double kStretchRetriggerSeconds = 0.02;
constexpr double kStretchSwitchSeconds = 0.03;
} // namespace

void ZOR_Sampler::resetState()
{
    stopPlaying();
    position = 0.0;
    audio.clearRetriggerFade();
}

void ZOR_Sampler::stopPlaying()
{
    playing = false;
    reader.reset();
    fadingReader.reset();
    fadingPlayback.reset();
    voiceEndFade = {};
}

void ZOR_Sampler::fadeOut(int numFrames)
{
    if (playing)
        voiceEndFade = {numFrames, numFrames};
}

void ZOR_Sampler::process(int numFrames)
{
    takeAssignedSample();
    if (sample == nullptr)
    {
        clearOutputs();
        meter.follow(0.0f, kMeterFall);
        return;
    }

    updateStretch();
    updateRegion();

    float* const out = output(Output::left);
    const float* const gate = input(Input::gate);
    int from = 0;
    for (int next = zor::findNoteStart(gate, numFrames); next < numFrames;
         next += 1 + zor::findNoteStart(gate + next + 1, numFrames - next - 1))
    {
        renderUntilNextNote(out, std::exchange(from, next), next);
        startNote();
    }
    renderUntilNextNote(out, from, numFrames);

    std::copy_n(out, numFrames, output(Output::right));
    meter.follow(zor::rmsOf(out, numFrames), kMeterFall);
    shownPosition.set(static_cast<float>(position / sample->numFrames));
}

void ZOR_Sampler::takeAssignedSample()
{
    const auto [latest, isNew] = assignedSample.acquire();
    if (!isNew)
        return;

    sample = latest;
    audio = sample != nullptr ? zor::CrossfadedAudio(sample->getChannel(0)) : zor::CrossfadedAudio();
    fadeLevel = 0.0f;
    resetState();
}

void ZOR_Sampler::updateStretch()
{
    analysis = sample->getCycleAnalysis(zor::stretchShiftOf(normalised(Parameter::stretchSplit)));
    const bool wasStretching =
        std::exchange(stretching, plain(Parameter::stretchOn) > 0.5f && analysis != nullptr && analysis->isValid());
    stretchLength = zor::stretchLengthOf(normalised(Parameter::stretchLength));

    if (playing && stretching != wasStretching)
        switchStretch();
}

/** The note as it played goes on for a moment and fades out, while the note as it now plays fades in from where it
    was. Switched again before that, the fading note is as loud as it was heard. */
void ZOR_Sampler::switchStretch()
{
    const float heard = fadeLevel * (1.0f - switchFade.share());
    switchFade = countdownOf(kStretchSwitchSeconds);
    if (reader)
        fadingReader = FadingReader{*reader, switchFade, heard};
    else
        fadingPlayback = FadingPlayback{position, increment, markers, switchFade, heard};
    reader.reset();
}

void ZOR_Sampler::updateRegion()
{
    const auto length = static_cast<float>(sample->numFrames);
    const auto share = [this](Parameter marker) { return std::clamp(normalised(marker), 0.0f, 1.0f); };

    markers.start = length * share(Parameter::start);
    markers.end = length * share(Parameter::end);
    markers.stop = audio.size() * (stretching ? 1.0 : share(Parameter::end)) - 1.0;

    const float span = markers.end - markers.start;
    markers.fadeInLength = share(Parameter::attack) * span;
    markers.fadeOutStart = markers.end - (1.0f - share(Parameter::decay)) * (span - markers.fadeInLength);
    markers.startsAtFullLevel = share(Parameter::attack) <= kNoAttack;

    const float loopStart = length * share(Parameter::loopStart);
    const float loopEnd = length * share(Parameter::loopEnd);
    const auto whole = [](float frames) { return static_cast<int>(frames); };
    markers.loops = isOn(Parameter::loopOn) && !stretching;
    markers.loopStart = whole(std::max(markers.start, loopStart));
    markers.loopEnd = whole(std::max(kEarliestLoopEnd, std::min(markers.end, loopEnd)));

    // A note stops up to a frame before the end marker, which must not catch a loop that ends on that marker.
    if (markers.loops)
        markers.stop = std::max(markers.stop, std::min<double>(markers.loopEnd, markers.end));

    const auto loopLength = static_cast<float>(std::max(0, whole(loopEnd - loopStart)));
    const int fadeLength = std::min(whole(loopStart), whole(share(Parameter::crossFadeAmount) * loopLength));

    // A stretched note never loops, and its cycles were measured on the sample as it is; but a note that fades out as
    // its stretch is switched on goes on in its loop.
    const bool loopIsHeard = markers.loops || (fadingPlayback && fadingPlayback->markers.loops);
    audio.setLoopFade(whole(loopStart), whole(loopEnd), loopIsHeard ? fadeLength : 0);
}

void ZOR_Sampler::renderUntilNextNote(float* out, int from, int to)
{
    const float* const pitch = input(Input::pitch);
    int frame = from;
    for (; frame < to && playing; ++frame)
    {
        if (frame == from || pitch[frame] != pitch[frame - 1])
            updateSpeeds(pitch[frame]);

        if (stretching && !reader && position >= analysis->boundary(0))
        {
            reader.emplace(*analysis, position);
            onsetPosition = position;
            // Taking over at a switch, from a note that fades out as it played, it needs no onset to hand over from.
            const bool takesOverAtSwitch = switchFade.isRunning() && !switchFade.hasBegun();
            handOverFade = takesOverAtSwitch ? Countdown{} : countdownOf(kHandOverSeconds);
            updateSpeeds(pitch[frame]);
        }

        // Taken before the frame, which may be the last of the sample and end the note.
        const bool endsWithTheVoice = voiceEndFade.isRunning();
        const float voiceShare = endsWithTheVoice ? voiceEndFade.next() : 1.0f;

        float value = reader ? renderStretched() : renderPlain();
        if (switchFade.isRunning())
            value *= 1.0f - switchFade.next();
        if (fadingReader)
            value += renderFadingReader();
        if (fadingPlayback)
            value += renderFadingPlayback();

        out[frame] = value * voiceShare;
        if (endsWithTheVoice && !voiceEndFade.isRunning())
            stopPlaying();
    }

    std::fill(out + frame, out + to, 0.0f);
    if (frame < to)
        fadeLevel =
            fadeTarget + (fadeLevel - fadeTarget) * std::pow(1.0f - kFadeSmoothing, static_cast<float>(to - frame));
}

void ZOR_Sampler::startNote()
{
    audio.clearRetriggerFade();
    if (playing)
        crossfadeFromOldNote();

    position = stretching ? 0.0 : markers.start;
    playing = true;
    wasFadingIn = true;
    reader.reset();
    fadingPlayback.reset(); // the retrigger's crossfade, or none, takes its place
    handOverFade = switchFade = {};
}

void ZOR_Sampler::crossfadeFromOldNote()
{
    // An old note that was fading out with the voice goes on from where its fade had brought it.
    const auto* const source = envelope.load();
    const float fade = voiceEndFade.isRunning() ? voiceEndFade.share() : 1.0f;
    const float level = (source != nullptr ? source->getNoteStartLevel() : 1.0f) * fade;
    voiceEndFade = {};
    if (reader)
    {
        fadingReader = FadingReader{*reader, countdownOf(kStretchRetriggerSeconds), level};
    }
    else if (isOn(Parameter::crossFadeRetrigger))
    {
        constexpr int kLongest = zor::CrossfadedAudio::kLongestRetriggerFade;
        const float newPosition = stretching ? 0.0f : markers.start;
        const auto start = static_cast<int>(newPosition);
        const auto oldPosition = static_cast<int>(position);
        const int room = std::min(sample->numFrames - oldPosition - kLongest, sample->numFrames - start);
        const int length = std::clamp(room, 0, kLongest);

        audio.setRetriggerFade(start, oldPosition, length, level);
        retriggerFadeEnd = newPosition + static_cast<float>(length);
    }
}

void ZOR_Sampler::endNote()
{
    stopPlaying();
    position = markers.start;
}

void ZOR_Sampler::updateSpeeds(float pitchInput)
{
    // A sample that does not follow the keys is transposed by as much as its root has been moved from the stored one.
    const bool followsKeys = isOn(Parameter::keyFollow);
    const double root = followsKeys ? sample->getRootFrequency() : sample->getStoredRootFrequency();
    const double centre = followsKeys ? kCentreNoteHz : zor::noteToFrequency(sample->getRootNote());

    const double fineSemitones = 2.0 * normalised(Parameter::pitch) - 1.0;
    const double semitones = fineSemitones + (followsKeys ? zor::kSemitonesPerPitchUnit * pitchInput : 0.0f);
    const double hertz = centre * std::exp2(semitones * kOctavesPerSemitone);
    const double transposition = std::min(std::max(kLowestPitchHz, hertz), kHighestPitchHz) / root;

    // The onset of a stretched note plays as it was recorded, until the reader takes over.
    const double fileSpeed = legacySampleRate ? 1.0 : sample->sampleRate / getSampleRate();
    increment = stretching ? fileSpeed : fileSpeed * transposition;

    // Until then, an old note that is fading keeps its pitch.
    if (reader)
        readerSpeeds = {fileSpeed * transposition, fileSpeed * std::sqrt(std::max(kLowestTransposition, transposition)),
                        fileSpeed / stretchLength.factor, stretchLength.isEndless};
}

ZOR_Sampler::Countdown ZOR_Sampler::countdownOf(double seconds) const
{
    const int length = std::max(1, static_cast<int>(getSampleRate() * seconds));
    return {length, length};
}

float ZOR_Sampler::renderPlain()
{
    if (position >= retriggerFadeEnd)
        audio.clearRetriggerFade();

    if (stretching)
    {
        fadeLevel = fadeTarget = 1.0f;
        wasFadingIn = false;
    }
    else
    {
        const auto frame = static_cast<float>(static_cast<int>(position));
        const bool isFadingIn = markers.isFadingIn(frame);
        if (isFadingIn && wasFadingIn && markers.startsAtFullLevel)
            fadeLevel = 1.0f;

        wasFadingIn = isFadingIn;
        fadeTarget = markers.gainAt(frame);
        fadeLevel += kFadeSmoothing * (fadeTarget - fadeLevel);
    }

    const float value = audio.linearAt(position, markers.frameAfter(static_cast<int>(position))) * fadeLevel;
    position = markers.wrap(position + increment);
    if (position >= markers.stop)
        endNote();
    return value;
}

float ZOR_Sampler::renderStretched()
{
    const auto produced = reader->render(*analysis, audio, readerSpeeds);
    float value = produced.value_or(0.0f);
    if (handOverFade.isRunning())
    {
        const float onsetShare = 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * handOverFade.next());
        value += onsetShare * (audio.cubicAt(onsetPosition) - value);
        onsetPosition += increment;
    }

    fadeLevel = fadeTarget = 1.0f;
    wasFadingIn = false;
    position = std::max(0.0, reader->getPosition());
    if (!produced || position >= markers.stop)
        endNote();
    return value;
}

float ZOR_Sampler::renderFadingReader()
{
    const auto produced = fadingReader->reader.render(*analysis, audio, readerSpeeds);
    const float value = produced.value_or(0.0f) * fadingReader->gain * fadingReader->fade.next();
    if (!produced || !fadingReader->fade.isRunning())
        fadingReader.reset();
    return value;
}

float ZOR_Sampler::renderFadingPlayback()
{
    auto& old = *fadingPlayback;
    const float value = audio.linearAt(old.position, old.markers.frameAfter(static_cast<int>(old.position))) *
                        old.gain * old.fade.next();
    old.position = old.markers.wrap(old.position + old.increment);
    if (old.position >= old.markers.stop || !old.fade.isRunning())
        fadingPlayback.reset();
    return value;
}
