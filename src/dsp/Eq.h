/*
 * Runs both channels through one shared pair of cut filters, whose corners are read from the
 * parameters once per sub-block.
 */
#pragma once

#include "dsp/Module.h"
#include "dsp/blocks/Biquad.h"

/** A low cut and a high cut on two channels. */
class ZOR_Eq final : public ZOR_Module_DSP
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
        lowCut,
        highCut,
        count
    };

    ZOR_Eq() : ZOR_Module_DSP(Input::count, Output::count, Parameter::count) {}

private:
    /* Forgets the filters' past, so nothing from before a reset or a rest rings on. */
    void resetState() override { filters.clear(); }
    void quieten() override { filters.clear(); }

    void process(int numFrames) override
    {
        /* Corners come first, so that a moved cut already shapes this sub-block. */
        filters.setCorners(plain(Parameter::lowCut), plain(Parameter::highCut), getSampleRate());
        filters.process(input(Input::left), input(Input::right), output(Output::left), output(Output::right),
                        numFrames);
    }

    zor::BandLimit filters;
};
