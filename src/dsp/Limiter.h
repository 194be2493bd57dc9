#pragma once

#include "dsp/Module.h"
#include "dsp/blocks/DryWet.h"
#include "dsp/blocks/GainComputer.h"
#include "dsp/blocks/Measure.h"
#include "dsp/blocks/Widener.h"

/** Sums three inputs, limits the sum with look-ahead and raises the threshold to full scale; then widens it. The top
    of the threshold's range switches the limiting off, and leaves the delay. */
class ZOR_Limiter final : public ZOR_Module_DSP
{
public:
    enum class Input
    {
        synth,
        vmox,
        sampler,
        unused,
        count = 5
    };
    enum class Output
    {
        left,
        right,
        count = 4
    };
    enum class Parameter
    {
        threshold,
        bypass,
        width,
        count = 7
    };

    ZOR_Limiter();

    /** Before audio runs. */
    void disableWidening() { widening = false; }

    /** Lets the meter fall while the voice rests. */
    void processIdle();

    float getDisplayValue(DisplayValue id) const override;

private:
    void prepare() override;
    void resetState() override;
    void process(int numFrames) override;
    void quieten() override;

    void limit(const float* sum, float* limited, int numFrames);

    zor::Smoother smoothedThreshold{0.005};
    zor::GainComputer stage;
    zor::Delay delay;
    zor::DryWetMixer onOffMix;
    zor::Meter reductionDb; ///< positive

    bool widening = true;
    Widener widener;
};
