/*
 * Turns a ModuleType into a new module by using its value as the index into a table of maker
 * functions, then configures the module before the caller takes ownership.
 */
#include "engine/ModuleFactory.h"

#include "dsp/ADSR.h"
#include "dsp/AnalogFilter.h"
#include "dsp/AnalogOscillator.h"
#include "dsp/Compressor.h"
#include "dsp/Eq.h"
#include "dsp/KeyboardFollow.h"
#include "dsp/Limiter.h"
#include "dsp/Mixer.h"
#include "dsp/Output.h"
#include "dsp/Sampler.h"
#include "dsp/SpareModules.h"
#include "dsp/TubeDistortion.h"
#include "dsp/VMoxOscillator.h"

namespace
{
// Gives each class a maker with the same signature, so that all fit into one array.
template <typename Type>
std::unique_ptr<ZOR_Module_DSP> make()
{
    return std::make_unique<Type>();
}

/** In the order of ModuleType. */
constexpr std::array<std::unique_ptr<ZOR_Module_DSP> (*)(), kNumModuleTypes> kMakers{
    make<ZOR_KeyboardFollow>, make<ZOR_ADSR>,       make<ZOR_SineOscillator>,
    make<ZOR_VMoxOscillator>, make<ZOR_Sampler>,    make<ZOR_AnalogOscillator>,
    make<ZOR_SimpleFilter>,   make<ZOR_Eq>,         make<ZOR_AnalogFilter>,
    make<ZOR_TubeDistortion>, make<ZOR_Vca>,        make<ZOR_Output>,
    make<ZOR_Sidechain>,      make<ZOR_Compressor>, make<ZOR_Limiter>,
    make<ZOR_Mixer>};
} // namespace

std::unique_ptr<ZOR_Module_DSP> ZOR_ModuleFactory::createModule(ModuleType type)
{
    // The table has 16 entries, so analogFilter, with value 8, picks the ninth; at throws for a
    // value beyond 15.
    auto module = kMakers.at(static_cast<size_t>(type))();
    module->configure(ZOR_Module_DSP::kInitialSampleRate);
    return module;
}
