#pragma once

#include "dsp/Module.h"
#include "dsp/blocks/GlideCurve.h"
#include "dsp/models/Smoother.h"

#include <cstdint>
#include <optional>

/** Turns keys into the control signals of the one voice: it keeps the held keys and decides, at each press and
    release, whether the voice glides, starts again or lets go. Audio thread, except where noted. */
class ZOR_KeyboardFollow final : public ZOR_Module_DSP
{
public:
    enum class Input
    {
        count
    };
    enum class Output
    {
        gate,
        pitch,
        unused,
        samplerGate,
        note,
        count
    };
    enum class Parameter
    {
        velocityLevel,
        glide,
        curve,
        legatoOn,
        triggerDelayTime,
        retriggerMode,
        globalTune,
        bpm,
        bend,
        count
    };

    enum class ReleaseOrder
    {
        oldestFirst,
        newestFirst
    };

    ZOR_KeyboardFollow();

    // Offsets count frames from the start of the next sub-block.
    void noteOn(int note, int sampleOffset);
    void noteOff(int note, int sampleOffset);
    void releaseHeldNotes(ReleaseOrder order);

    /** From -1 to 1. */
    void setBendValue(float value) { bendValue = value; }
    void setHostTempo(float bpm) { hostTempo = bpm; }

    /** The gate is open, or about to open or close. */
    bool isActive() const { return gateOn || startOffset || releaseOffset; }
    const zor::Glide& getGlide() const { return glideState; }

    // Any thread.
    void setUseOwnTempo(bool shouldUse) { useOwnTempo = shouldUse; }
    float getGlideSetting() const { return normalised(Parameter::glide); }
    float getGlidePosition() const { return shownGlidePosition.load(std::memory_order_relaxed); }

    /** The current note while the gate is open, else kNoNote. */
    int getSoundingNote() const { return shownNote.load(std::memory_order_relaxed); }
    static constexpr int kNoNote = -1;

private:
    void resetState() override;
    void process(int numFrames) override;

    bool isLegato() const { return static_cast<int>(plain(Parameter::legatoOn)) != 0; }
    void glideTo(int note, float fromPitch);
    void scheduleSamplerStart(int sampleOffset);
    float glideSeconds() const;

    void renderSamplerGate(int numFrames);
    void renderGate(int numFrames);
    void renderGlide(float* pitch, int numFrames);
    void renderPitch(int numFrames);
    double bendTarget() const;

    std::vector<int> heldNotes; ///< in the order pressed
    int currentNote = 0;

    bool gateOn = false;
    std::optional<int> startOffset, releaseOffset;
    bool samplerGatePending = false;
    std::int64_t samplerGateTime = 0; ///< frames from the start of the next sub-block; negative once it has passed

    float glideStart = 0.0f;
    float glideTarget = 0.0f;
    double glideProgress = 0.0;
    zor::Glide glideState;
    float lastPitch = 0.0f;

    float bendValue = 0.0f;
    zor::Smoother smoothedBend{0.005};

    float hostTempo = 120.0f;
    std::atomic<bool> useOwnTempo{false};

    std::atomic<float> shownGlidePosition{0.0f};
    std::atomic<int> shownNote{kNoNote};
};
