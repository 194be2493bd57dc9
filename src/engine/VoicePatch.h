#pragma once

#include "dsp/ADSR.h"
#include "dsp/AnalogFilter.h"
#include "dsp/AnalogOscillator.h"
#include "dsp/Compressor.h"
#include "dsp/KeyboardFollow.h"
#include "dsp/Limiter.h"
#include "dsp/Mixer.h"
#include "dsp/Output.h"
#include "dsp/Sampler.h"
#include "dsp/TubeDistortion.h"
#include "dsp/VMoxOscillator.h"
#include "engine/ModuleGroup.h"

namespace zor
{
/** The twenty modules of the instrument, with the cables and the direct links between them. It is built on the
    message thread and then belongs to the audio thread, apart from what each module allows. */
class VoicePatch
{
    ZOR_ModuleGroup group;

    /** The one value that the message thread writes; the audio thread hands it to the sampler and the mixer together,
        between sub-blocks, so that no note hears one of them switched and not the other. */
    std::atomic<bool> samplerHasOwnEnvelope{false};
    bool samplerFollowsOwnEnvelope = false;

public:
    VoicePatch();

    /** Null for a value that names no module. */
    ZOR_Module_DSP* getModule(Module which) const { return group.getModule(which); }

    /** When audio starts: the first note glides from where each module starts its smoothed values, the output level
        from silence. */
    void configure(float sampleRate)
    {
        group.configure(sampleRate);
        started = false;
        resting = false;
    }

    /** A preset switch or a reset of the instrument: its faded first block has already brought the sound in, so the
        next sub-block is the first after a rest and finds every smoothed value at its target. */
    void reset()
    {
        group.reset();
        resting = true;
    }

    /** A key is down, or an envelope that shapes the synth has not finished. */
    bool isActive() const;

    void render(juce::AudioBuffer<float>& out);

    /** In place of `render` while the voice rests: meters fall. The first `render` after a rest finds every smoothed
        value at its target. */
    void idle();

    /** Any thread. */
    void setSamplerEnvelopeBypass(bool bypass);

    /** The voice has fallen silent, and its tail begins; `fadeFrames` is the length of the tail's fade. */
    void endSampler(int fadeFrames);

    ZOR_KeyboardFollow& keyboard;
    ZOR_ADSR& ampEnvelope;
    ZOR_ADSR& pitchEnvelope;
    ZOR_ADSR& filterEnvelope;
    ZOR_ADSR& samplerEnvelope;
    ZOR_VMoxOscillator& vmox;
    ZOR_AnalogOscillator& oscillator;
    ZOR_Sampler& sampler;
    ZOR_Limiter& samplerLimiter;
    ZOR_Mixer& mixer;
    ZOR_AnalogFilter& filter;
    ZOR_TubeDistortion& distortion;
    ZOR_Compressor& compressor;
    ZOR_Limiter& limiter;
    ZOR_Output& output;

private:
    void applySamplerEnvelope();

    template <typename Type>
    Type& find(Module which) const
    {
        return dynamic_cast<Type&>(*group.getModule(which));
    }

    bool started = false; ///< a sub-block has been rendered since audio started
    bool resting = false;
};
} // namespace zor
