#pragma once

#include "dsp/Module.h"
#include "dsp/blocks/Measure.h"

// Types that the factory makes and the voice patch gives no cable. Presets hold parameters for the first two.

/** Multiplies two channels by a control signal. */
class ZOR_Vca final : public ZOR_Module_DSP
{
public:
    enum class Input
    {
        control,
        left,
        right,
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
        level,
        count
    };

    ZOR_Vca() : ZOR_Module_DSP(Input::count, Output::count, Parameter::count) {}

    float getDisplayValue(DisplayValue id) const override;

private:
    void process(int numFrames) override;
    void amplify(Input source, Output destination, zor::Meter& meter, int numFrames);

    zor::Meter leftMeter, rightMeter;
};

/** Scales two channels by the level of a third. */
class ZOR_Sidechain final : public ZOR_Module_DSP
{
public:
    enum class Input
    {
        left,
        right,
        key,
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
        amount,
        response,
        on,
        count
    };

    ZOR_Sidechain() : ZOR_Module_DSP(Input::count, Output::count, Parameter::count) {}

    float getDisplayValue(DisplayValue) const override { return follower.get(); }

private:
    void resetState() override { follower.set(0.0f); }
    void process(int numFrames) override;

    zor::Meter follower;
};

/** Has ports and a parameter, and stays silent. */
class ZOR_SimpleFilter final : public ZOR_Module_DSP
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
        left,
        right,
        count
    };
    enum class Parameter
    {
        cutoff,
        count
    };

    ZOR_SimpleFilter() : ZOR_Module_DSP(Input::count, Output::count, Parameter::count) {}
};

/** Has ports and parameters, and stays silent. */
class ZOR_SineOscillator final : public ZOR_Module_DSP
{
public:
    enum class Input
    {
        pitch,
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
        pitchFactor,
        unused,
        count
    };

    ZOR_SineOscillator() : ZOR_Module_DSP(Input::count, Output::count, Parameter::count) {}
};
