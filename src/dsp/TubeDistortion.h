#pragma once

#include "dsp/Module.h"

#include <algorithm>

/** The distortion stage. */
class ZOR_TubeDistortion final : public ZOR_Module_DSP
{
public:
    enum class Input
    {
        sampler,
        synth,
        unused,
        count
    };
    enum class Output
    {
        sampler,
        synth,
        unused,
        count
    };
    enum class Parameter
    {
        count = 12
    };

    ZOR_TubeDistortion() : ZOR_Module_DSP(Input::count, Output::count, Parameter::count) {}

    void waitForTables() const {}

private:
    void process(int numFrames) override
    {
        std::copy_n(input(Input::sampler), numFrames, output(Output::sampler));
        std::copy_n(input(Input::synth), numFrames, output(Output::synth));
    }
};
