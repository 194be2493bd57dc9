/*
 * Renders four partials on a pitch that may be folded, in a classic or a second mode. The classic
 * mode silences high notes at once and can restart its phase at a note's start. The second mode
 * fades instead, holds the old pitch while doing so, and can lock its phase to the synth's. In
 * both, the pitch is read once per sub-block and becomes the voicing that the partials are
 * rendered with. The lock relies on this module rendering before the synth.
 */
#include "dsp/VMoxOscillator.h"

#include "dsp/blocks/Units.h"

namespace
{
constexpr float kFirstHighNote = 60.0f;
constexpr float kHighestNote = zor::kHighestShiftedNote;
constexpr double kHighestHertz = 1e6;
constexpr double kFadeSeconds = 0.03;
constexpr double kLongestWaitSeconds = 0.05;

// -20, -32 and -55 dB.
constexpr float kSecondHarmonicGain = 0.1f;
constexpr float kThirdHarmonicGain = 0.025118922504317f;
constexpr float kFourthHarmonicGain = 0.001778280438382f;

// Mode 1 takes precedence over the glide, which matters in mode 0 alone. Any other mode gives
// `low`.
zor::Folding::RuleForC ruleForC(int vmoxMode, bool glideEnabled)
{
    using enum zor::Folding::RuleForC;
    if (vmoxMode == 1)
        return high;
    return vmoxMode == 0 && glideEnabled ? lowGliding : low;
}
} // namespace

ZOR_VMoxOscillator::ZOR_VMoxOscillator() : ZOR_Module_DSP(Input::count, Output::count, Parameter::count)
{
    // The fundamental has a knob of its own, while the other three depend on two knobs and are
    // registered for both.
    smoothFrom(
        0.0, partials.getLevel(0), [this] { return partialLevels()[0]; }, Parameter::subLevel);
    for (size_t k = 1; k < zor::Partials::kCount; ++k)
        smoothFrom(
            0.0, partials.getLevel(k), [this, k] { return partialLevels()[k]; }, Parameter::overtonesLevel,
            Parameter::intensity);
}

void ZOR_VMoxOscillator::resetState()
{
    folding.reset();
    // At 48 kHz this is 1440 frames.
    fade.setLength(static_cast<int>(getSampleRate() * kFadeSeconds));
    unmute();
    heldHertz = 0.0;
}

void ZOR_VMoxOscillator::process(int numFrames)
{
    // Only the first frame's note is looked at, and only with folding on: 59 still plays, 60
    // counts as high.
    const bool isHighNote = plain(Parameter::fold) == 1.0f && input(Input::note)[0] >= kFirstHighNote;
    if (settings.secondModeEnabled)
        renderSecondMode(isHighNote && !settings.allowAboveC3, numFrames);
    else
        renderClassic(isHighNote, numFrames);
}

void ZOR_VMoxOscillator::renderClassic(bool isHighNote, int numFrames)
{
    // Repeated in each sub-block, so that a mute, fade or glide begun in the second mode does not
    // linger after a change of mode.
    unmute();
    folding.reset();
    if (isHighNote)
    {
        clearOutputs();
        return;
    }

    const bool resets = isOn(Parameter::phaseResetOn) && phaseHold.allowsReset();
    // `numFrames` stands for no restart: the first render then covers the whole sub-block. With a
    // start at frame 20 of 64, frames 0 to 19 finish the old phase and 20 to 63 begin at phase 0.
    const int resetFrame = resets ? zor::findNoteStart(input(Input::gate), numFrames) : numFrames;
    const auto voicing = voicingFor(fundamentalHertz(false), false);

    partials.render(voicing, std::nullopt, destination(), 0, resetFrame);
    if (resetFrame < numFrames)
    {
        partials.setPhase(0.0);
        partials.render(voicing, std::nullopt, destination(), resetFrame, numFrames);
    }
}

void ZOR_VMoxOscillator::renderSecondMode(bool mustMute, int numFrames)
{
    const int startFrame = zor::findNoteStart(input(Input::gate), numFrames);
    const bool noteStarts = startFrame < numFrames;

    if (mustMute && !fadeOutOrMute())
    {
        clearOutputs();
        return;
    }

    // A note that starts anew needs no fade. Under an envelope that still sounds, it keeps quiet until its start.
    const bool startsOutOfMute = !mustMute && muted && noteStarts && phaseHold.envelopeSounding;
    if (!mustMute && muted && (noteStarts || !phaseHold.envelopeSounding))
        unmute();

    // While it fades out, it stays on the note that it is leaving.
    const double hertz = fundamentalHertz(!mustMute);
    // A held pitch of 0 means that there is none since the reset, so even a muting note has to
    // supply one.
    if (!mustMute || heldHertz <= 0.0)
        heldHertz = hertz;

    const auto lock = findLock(heldHertz);

    if (muted)
    {
        if (!waitIsOver(lock.has_value(), numFrames))
        {
            clearOutputs();
            return;
        }

        if (lock)
            partials.jumpTo(*lock);
        else
            restartPartials();
        // Clears only the flag. `unmute` would also set the fade to full, but here it has to rise
        // from 0.
        muted = false;
    }
    if (!mustMute)
        fade.moveTo(1.0f);

    const auto voicing = voicingFor(heldHertz, true);
    // Until its start, a note that comes out of the mute is rendered and then blanked in the
    // signal output.
    const int resetFrame = startsOutOfMute || phaseHold.allowsReset() ? startFrame : numFrames;
    partials.render(voicing, lock, destination(), 0, resetFrame);
    if (startsOutOfMute)
        std::fill_n(output(Output::signal), resetFrame, 0.0f);

    if (resetFrame < numFrames)
    {
        restartPartials();
        // The lock was found for the start of the sub-block, so the restarted phase runs without
        // it.
        partials.render(voicing, std::nullopt, destination(), resetFrame, numFrames);
    }
    fade.apply(output(Output::signal), numFrames);
}

void ZOR_VMoxOscillator::unmute()
{
    fade.jumpTo(1.0f);
    muted = false;
}

/** Returns whether there is still something to hear. */
bool ZOR_VMoxOscillator::fadeOutOrMute()
{
    // Without a sounding envelope there is nothing to fade, so the level drops at once.
    if (phaseHold.envelopeSounding)
        fade.moveTo(0.0f);
    else
        fade.jumpTo(0.0f);

    muted = !fade.isRunning();
    // Zeroed on each call while the high note lasts, so the wait is counted from its end.
    framesWaited = 0;
    return !muted;
}

/** Coming back from a high note within one phrase, the v-mox waits for the synth's glide to arrive, so that it can
    come in already locked. */
bool ZOR_VMoxOscillator::waitIsOver(bool hasLock, int numFrames)
{
    const bool lockMayCome = settings.lockToSynth && canHearSynth() &&
                             framesWaited < static_cast<int>(getSampleRate() * kLongestWaitSeconds);
    // The first call always waits, even with a lock at hand. After that a lock ends the wait, and
    // so does the time limit: at 48 kHz, 2400 frames, or 38 silent sub-blocks of 64.
    if (framesWaited > 0 && (hasLock || !lockMayCome))
        return true;

    framesWaited += numFrames;
    return false;
}

void ZOR_VMoxOscillator::restartPartials()
{
    const bool optimised = settings.optimisePhase;
    // Starts half a cycle in when locking to the synth without optimised phase, and at 0
    // otherwise.
    partials.restart(!optimised && settings.lockToSynth ? 0.5 : 0.0, optimised);
}

double ZOR_VMoxOscillator::fundamentalHertz(bool mayGlide)
{
    const float pitch = input(Input::pitch)[0];
    const int notePitchClass =
        static_cast<int>(zor::clampFinite(input(Input::note)[0], 0.0f, kHighestNote)) % zor::kSemitonesPerOctave;
    // Relaxed order is enough for a single number that publishes no other data.
    pitchClass.store(notePitchClass, std::memory_order_relaxed);

    if (!isOn(Parameter::fold))
    {
        folding.reset();
        return zor::Folding::unfoldedHertz(pitch);
    }

    const auto rule = ruleForC(settings.vmoxMode, settings.glideEnabled);
    // Only this branch advances the glide. It is skipped while a high note mutes the voice and in
    // the classic mode.
    if (mayGlide && links.keyboard != nullptr)
        return folding.glidingHertz(pitch, notePitchClass == 0, rule, links.keyboard->getGlide());
    return zor::Folding::foldedHertz(pitch, notePitchClass == 0, rule);
}

std::optional<zor::PhaseLock> ZOR_VMoxOscillator::findLock(double hertz) const
{
    // Needs `fundamentalHertz` to have run first in this sub-block, since that updates whether the
    // pitch is gliding.
    if (!settings.lockToSynth || !canHearSynth() || folding.isGliding())
        return std::nullopt;

    // The synth renders after the v-mox, so the end of its last sub-block is the start of this one.
    return zor::PhaseLock::find(links.synth->getPosition(), hertz, getSampleRate());
}

std::array<float, zor::Partials::kCount> ZOR_VMoxOscillator::partialLevels() const
{
    const float overtones = zor::decibelsToGain(plain(Parameter::overtonesLevel));
    // The intensity scales the second and fourth partials only. With overtones at 0 dB and
    // intensity at -20 dB, the second falls from 0.1 to 0.01 and the third stays at about 0.025.
    const float evenOvertones = overtones * zor::decibelsToGain(plain(Parameter::intensity));
    return {zor::decibelsToGain(plain(Parameter::subLevel)), kSecondHarmonicGain * evenOvertones,
            kThirdHarmonicGain * overtones, kFourthHarmonicGain * evenOvertones};
}

zor::Partials::Voicing ZOR_VMoxOscillator::voicingFor(double hertz, bool secondMode) const
{
    return {.levels = partialLevels(),
            .increment = zor::clampFinite(hertz, 0.0, kHighestHertz) / getSampleRate(),
            .secondMode = secondMode};
}

zor::Partials::Destination ZOR_VMoxOscillator::destination()
{
    // The third and the fourth partial share an output, where the fourth is left.
    return {output(Output::signal),
            {output(Output::fundamental), output(Output::secondHarmonic), output(Output::highestHarmonic),
             output(Output::highestHarmonic)}};
}
