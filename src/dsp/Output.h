#pragma once

#include "dsp/Module.h"
#include "dsp/blocks/Measure.h"
#include "dsp/models/Smoother.h"

#include <juce_audio_basics/juce_audio_basics.h>

/** The end of the voice: applies the output level and the note's velocity, and keeps the output meters. */
class ZOR_Output final : public ZOR_Module_DSP
{
public:
    enum class Input
    {
        left,
        right,
        count
    };
    enum class Output
    {
        count
    };
    enum class Parameter
    {
        level,
        count
    };

    ZOR_Output();

    /** Before the sub-block in which a note starts, `frame` into it. */
    void setVelocityGain(float gain, int frame);

    /** Follows `render`. Fills a target of two channels, or one of a single channel from the left input. Any other is
     * left alone. */
    void renderOutput(juce::AudioBuffer<float>& target);

    /** Lets DisplayValue::outputLargestSample start again from silence. Any thread. */
    void clearPeakHold() { peakHold.set(0.0f); }

    /** Lets the meters fall while the voice rests. */
    void processIdle();

    float getDisplayValue(DisplayValue id) const override;

private:
    struct Meters
    {
        zor::Meter rms, peak;
    };

    /** The note's velocity. A note is heard here only after the limiter's look-ahead, so a new velocity moves in over
        that time, under the last of the sound before the note, and holds from the note's first sample. */
    class VelocityGain
    {
    public:
        explicit VelocityGain(int moveFrames = 1, float gain = 1.0f)
            : length(moveFrames), done(moveFrames), from(gain), to(gain)
        {
        }

        void moveTo(float gain, int frame);
        void settle(float gain) { *this = VelocityGain(length, gain); }
        void applyTo(float* gains, int numFrames);

    private:
        bool isMoving() const { return done < length; }
        float now() const;

        int length;
        int done;
        int startFrame = 0; ///< of the coming sub-block
        float from = 1.0f;
        float to = 1.0f;
    };

    void prepare() override;
    void resetState() override;
    void showLevels(Meters& side, float rms, float peak);

    zor::Smoother smoothedGain{0.001};
    VelocityGain velocityGain;
    Meters left, right;
    zor::Meter peakHold;
};
