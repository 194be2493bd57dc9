#pragma once

#include "dsp/KeyboardFollow.h"
#include "dsp/Mixer.h"
#include "dsp/vmox/Fade.h"
#include "dsp/vmox/Folding.h"
#include "dsp/vmox/Partials.h"

/** The sub oscillator: a fundamental with three overtones, which can fold every note into one low octave.

    In the classic mode it runs freely, and folded notes from 60 up are silent. The second mode glides between folded
    notes, can lock to the synth oscillator, and fades out and in around those high notes. */
class ZOR_VMoxOscillator final : public ZOR_Module_DSP
{
public:
    enum class Input
    {
        pitch,
        unused,
        note,
        gate,
        count
    };
    enum class Output
    {
        signal,
        fundamental,
        secondHarmonic,
        highestHarmonic,
        count
    };
    enum class Parameter
    {
        volume,
        fold,
        subLevel,
        overtonesLevel,
        intensity,
        phaseResetOn,
        count
    };

    /** The modules that it listens to without a cable. With any of them missing it does not glide or lock. */
    struct Links
    {
        const ZOR_KeyboardFollow* keyboard = nullptr;
        const ZOR_AnalogOscillator* synth = nullptr;
        const ZOR_Mixer* mixer = nullptr;
    };

    /** Any thread may write these. */
    struct Settings
    {
        std::atomic<int> vmoxMode{0}; ///< a C sounds low (0), high (1), or low and never glides (any other)
        std::atomic<bool> glideEnabled{false};
        std::atomic<bool> secondModeEnabled{false};
        std::atomic<bool> lockToSynth{false};
        std::atomic<bool> optimisePhase{false};
        std::atomic<bool> allowAboveC3{false};
    };

    ZOR_VMoxOscillator();

    void setLinks(const Links& newLinks) { links = newLinks; }
    void setPhaseHold(const zor::PhaseHold& hold) { phaseHold = hold; }
    Settings& getSettings() { return settings; }

    /** Of the note that it plays, from 0 to 11. Any thread. */
    int getPitchClass() const { return pitchClass.load(std::memory_order_relaxed); }

private:
    void resetState() override;
    void process(int numFrames) override;

    void renderClassic(bool isHighNote, int numFrames);
    void renderSecondMode(bool mustMute, int numFrames);

    void unmute();
    bool fadeOutOrMute();
    bool waitIsOver(bool hasLock, int numFrames);
    void restartPartials();

    double fundamentalHertz(bool mayGlide);
    std::optional<zor::PhaseLock> findLock(double hertz) const;
    bool canHearSynth() const
    {
        return links.synth != nullptr && links.mixer != nullptr && !links.mixer->isSynthSilent();
    }
    std::array<float, zor::Partials::kCount> partialLevels() const;
    zor::Partials::Voicing voicingFor(double hertz, bool secondMode) const;
    zor::Partials::Destination destination();

    Links links;
    Settings settings;
    zor::PhaseHold phaseHold;

    zor::Folding folding;
    zor::Partials partials;

    zor::Fade fade;
    bool muted = false;
    int framesWaited = 0;
    double heldHertz = 0.0;

    std::atomic<int> pitchClass{0};
};
