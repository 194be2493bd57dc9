#pragma once

#include "dsp/ADSR.h"

/** The sample player. */
class ZOR_Sampler final : public ZOR_Module_DSP
{
public:
    enum class Input
    {
        pitch,
        gate,
        unused,
        count
    };
    enum class Output
    {
        left,
        right,
        count
    };
    enum class Parameter
    {
        loopOn,
        pitch,
        volume,
        start,
        end,
        loopStart,
        loopEnd,
        attack,
        decay,
        keyFollow,
        useDetectedPitch,
        sustainMode,
        crossFadeAmount,
        snapOn,
        loopForwardReverse,
        bypass,
        crossFadeRetrigger,
        stretchOn,
        stretchLength,
        stretchSplit,
        count
    };

    ZOR_Sampler() : ZOR_Module_DSP(Input::count, Output::count, Parameter::count) {}

    // Any thread.
    void setEnvelope(const ZOR_ADSR& source) { envelope = &source; }
    void setLegacySampleRate(bool ignoreFileRate) { legacySampleRate = ignoreFileRate; }

    /** The voice has fallen silent. Audio thread. */
    void stopPlaying() {}

private:
    std::atomic<const ZOR_ADSR*> envelope{nullptr};
    std::atomic<bool> legacySampleRate{false};
};
