#pragma once

#include "dsp/Module.h"

#include <memory>

enum class ModuleType
{
    keyboardFollow,
    adsr,
    sineOscillator,
    vmoxOscillator,
    sampler,
    analogOscillator,
    simpleFilter,
    eq,
    analogFilter,
    tubeDistortion,
    vca,
    output,
    sidechain,
    compressor,
    limiter,
    mixer
};

inline constexpr int kNumModuleTypes = static_cast<int>(ModuleType::mixer) + 1;

/** Makes modules by their type. */
struct ZOR_ModuleFactory
{
    /** The module comes with all parameters at 0, ready to render at the initial sample rate. */
    static std::unique_ptr<ZOR_Module_DSP> createModule(ModuleType type);
};
