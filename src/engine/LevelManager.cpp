/*
 * Runs a single voice: notes, bends and settings are passed on to its parts, and processSubBlock
 * renders it. An active voice refills a tail counter in every sub-block; once inactive, it is
 * still rendered until the counter runs out, with a fade at the end. Releases asked for by
 * allNotesOff or a change of note mode are only flagged, and carried out by applyRequestedRelease.
 * prepareModules sets the sample rate from which the tail and fade lengths are worked out.
 */
#include "engine/LevelManager.h"

namespace
{
constexpr double kTailFadeSeconds = 0.01;
constexpr float kWheelCentre = 8192.0f;
constexpr int kLowestOctaveShift = -5;
constexpr int kHighestOctaveShift = 2;

int framesOf(double seconds, float sampleRate)
{
    // At least one frame, since fadeTail divides by the result.
    return std::max(1, static_cast<int>(seconds * sampleRate));
}

/** Reading first spares the audio thread a locked instruction in every sub-block. */
bool take(std::atomic<bool>& request)
{
    return request && request.exchange(false);
}
} // namespace

ZOR_LevelManager_Tesmo::ZOR_LevelManager_Tesmo() = default;
ZOR_LevelManager_Tesmo::~ZOR_LevelManager_Tesmo() = default;

void ZOR_LevelManager_Tesmo::messageReceived(const ZOR_Message& message)
{
    if (message.type == MessageType::presetLoadStarted)
        clearSample(false);
}

void ZOR_LevelManager_Tesmo::noteOn(int note, int sampleOffset, float velocity)
{
    applyRequestedRelease();
    // Kept for announce, which sends it along when the sound starts.
    latestNote = note;
    voice.keyboard.noteOn(note, sampleOffset);
    // With velocity switched off the gain is set to full, so the previous note's does not linger.
    voice.output.setVelocityGain(velocityEnabled ? velocity : 1.0f, sampleOffset);
}

void ZOR_LevelManager_Tesmo::noteOff(int note, int sampleOffset)
{
    applyRequestedRelease();
    voice.keyboard.noteOff(note, sampleOffset);
}

void ZOR_LevelManager_Tesmo::pitchBend(int wheelPosition)
{
    // Maps the centre, 8192, to 0, the bottom, 0, to -1 and the top, 16383, to just under 1.
    voice.keyboard.setBendValue(static_cast<float>(wheelPosition) / kWheelCentre - 1.0f);
}

void ZOR_LevelManager_Tesmo::setHostTempo(float bpm)
{
    voice.keyboard.setHostTempo(bpm);
}

void ZOR_LevelManager_Tesmo::allNotesOff()
{
    // Only raises a flag; the keyboard is touched later, at the next note or non-empty sub-block.
    allNotesOffRequested = true;
}

/** Runs before every note as well as before every sub-block, so that it never ends a note played after the request. */
void ZOR_LevelManager_Tesmo::applyRequestedRelease()
{
    if (take(allNotesOffRequested))
    {
        voice.keyboard.releaseHeldNotes(ReleaseOrder::oldestFirst);
        latestNote = ZOR_KeyboardFollow::kNoNote;
    }
    if (take(noteModeChanged))
        voice.keyboard.releaseHeldNotes(ReleaseOrder::newestFirst);
}

bool ZOR_LevelManager_Tesmo::processSubBlock(juce::AudioBuffer<float>& out)
{
    jassert(out.getNumSamples() <= kMaxSubBlockFrames);
    if (out.getNumSamples() == 0)
        return false;

    // Has to precede the activity test, so that the test already sees the released notes.
    applyRequestedRelease();
    const bool isActive = voice.isActive();
    if (isActive)
        tailRemaining = framesOf(kVoiceTailSeconds, sampleRate);

    // False tells the caller that the buffer holds silence; the voice is not rendered at all.
    if (tailRemaining == 0)
    {
        voice.idle();
        out.clear();
        return false;
    }

    voice.render(out);
    // Has to follow the rendering, since it scales what is in the buffer, and it also counts the
    // tail down.
    if (!isActive)
        fadeTail(out);
    announce(isActive);
    return true;
}

void ZOR_LevelManager_Tesmo::fadeTail(juce::AudioBuffer<float>& out)
{
    const int numFrames = out.getNumSamples();
    const int fadeLength = framesOf(kTailFadeSeconds, sampleRate);

    // Sub-blocks that lie wholly before the fade are left alone. At 48000 Hz the fade takes 480
    // frames: with 500 left, the first 21 frames keep full level and frame 63 gets 437/480, about
    // 0.91. Frames beyond the tail's end are clamped to 0.
    if (tailRemaining <= numFrames + fadeLength)
        for (int channel = 0; channel < out.getNumChannels(); ++channel)
        {
            float* const samples = out.getWritePointer(channel);
            for (int i = 0; i < numFrames; ++i)
                samples[i] *=
                    std::clamp(static_cast<float>(tailRemaining - i) / static_cast<float>(fadeLength), 0.0f, 1.0f);
        }

    tailRemaining = std::max(0, tailRemaining - numFrames);
}

void ZOR_LevelManager_Tesmo::announce(bool isActive)
{
    // Messages go out only on a change, not in every sub-block.
    if (isActive == sounding)
        return;

    sounding = isActive;
    if (isActive)
    {
        sendMessage({MessageType::soundStarted, {latestNote}}, SendMode::now);
    }
    else
    {
        // This comes with the first inactive sub-block, while the tail is still being rendered, so
        // the sampler is given a short length in frames to end in.
        voice.endSampler(framesOf(kTailFadeSeconds, sampleRate));
        sendMessage({MessageType::soundStopped}, SendMode::now);
    }
}

void ZOR_LevelManager_Tesmo::prepareModules(float newSampleRate)
{
    sampleRate = newSampleRate;
    voice.configure(sampleRate);
    voice.distortion.requestTables();
}

void ZOR_LevelManager_Tesmo::waitForCircuitTables()
{
    voice.distortion.waitForTables();
}

void ZOR_LevelManager_Tesmo::resetAllModules()
{
    voice.reset();
}

ZOR_Module_DSP* ZOR_LevelManager_Tesmo::getModule(Module module) const
{
    return voice.getModule(module);
}

const float* ZOR_LevelManager_Tesmo::getModuleOutput(Module module, int outputIndex) const
{
    return getModule(module)->getOutputBuffer(outputIndex);
}

void ZOR_LevelManager_Tesmo::setModuleParameter(Module module, int paramIndex, float value, float normalisedValue)
{
    getModule(module)->setParameter(paramIndex, value, normalisedValue);
}

float ZOR_LevelManager_Tesmo::getModuleDisplayValue(Module module, DisplayValue id) const
{
    return getModule(module)->getDisplayValue(id);
}

void ZOR_LevelManager_Tesmo::setSwitch(EngineSwitch which, bool on)
{
    auto& vmox = voice.vmox.getSettings();
    switch (which)
    {
        case EngineSwitch::vmoxGlide: vmox.glideEnabled = on; break;
        case EngineSwitch::vmoxSecondMode: vmox.secondModeEnabled = on; break;
        case EngineSwitch::vmoxLockToSynth: vmox.lockToSynth = on; break;
        case EngineSwitch::vmoxOptimisePhase: vmox.optimisePhase = on; break;
        case EngineSwitch::vmoxAboveC3: vmox.allowAboveC3 = on; break;
        case EngineSwitch::filterDcFix: voice.filter.setDcFix(on); break;
        case EngineSwitch::legacySampleRate: voice.sampler.setLegacySampleRate(on); break;
        case EngineSwitch::ownTempo: voice.keyboard.setUseOwnTempo(on); break;
    }
}

void ZOR_LevelManager_Tesmo::setVmoxMode(int mode)
{
    voice.vmox.getSettings().vmoxMode = mode;
}

void ZOR_LevelManager_Tesmo::setSamplerEnvelopeBypass(bool bypass)
{
    voice.setSamplerEnvelopeBypass(bypass);
}

void ZOR_LevelManager_Tesmo::setVelocityEnabled(bool enabled)
{
    velocityEnabled = enabled;
}

bool ZOR_LevelManager_Tesmo::isVelocityEnabled() const
{
    return velocityEnabled;
}

// A key that is down while the shift changes would send its note-off for another note, and hang.

void ZOR_LevelManager_Tesmo::setFlMode(bool enabled)
{
    flMode = enabled;
    // Set after the mode itself, so that the audio thread does not release the notes before the
    // new mode is in place.
    noteModeChanged = true;
}

void ZOR_LevelManager_Tesmo::setFlOctaveShift(int octaves)
{
    const int shift = std::clamp(octaves, kLowestOctaveShift, kHighestOctaveShift);
    // The exchange returns the old shift, so held notes are released only by a real change: a
    // request for 4 is clamped to 2, and does nothing if the shift is 2 already.
    if (flOctaveShift.exchange(shift) != shift)
        noteModeChanged = true;
}

bool ZOR_LevelManager_Tesmo::isFlModeEnabled() const
{
    return flMode;
}

int ZOR_LevelManager_Tesmo::getFlOctaveShift() const
{
    return flOctaveShift;
}
