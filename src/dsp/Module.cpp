/*
 * Guards and drives a module: parameters and cables are checked on the way in, and `render` mixes
 * the inputs, runs `process` and checks the result. `configure` must come before sound at a new
 * rate, because `prepare` has to fit the module to that rate before `reset` clears it.
 */
#include "dsp/Module.h"

#include <algorithm>
#include <cmath>

void ZOR_Module_DSP::setParameter(int index, float value, float normalisedValue)
{
    // One bad number rejects the pair, so the last good values stay.
    if (index < 0 || index >= getNumParameters() || !std::isfinite(value) || !std::isfinite(normalisedValue))
        return;

    parameters[index].plain.store(value, std::memory_order_relaxed);
    parameters[index].normalised.store(normalisedValue, std::memory_order_relaxed);
}

void ZOR_Module_DSP::connect(int inputIndex, const ZOR_Cable& cable)
{
    if (inputIndex < 0 || inputIndex >= getNumInputs() || cable.source == nullptr)
        return;

    inputs[inputIndex].addCable(cable);
    hasCables = true;
    // Two cables, or one with a gain of 0.5, set this; a single cable at gain 1 does not.
    mixesInputs = mixesInputs || inputs[inputIndex].needsMixing();
}

const float* ZOR_Module_DSP::getOutputBuffer(int index) const
{
    return index >= 0 && index < getNumOutputs() ? outputs[index].data() : nullptr;
}

void ZOR_Module_DSP::configure(float newSampleRate)
{
    sampleRate = newSampleRate;
    prepare();
    reset();
}

void ZOR_Module_DSP::reset()
{
    clearOutputs();
    resetState();
    quieten();
    for (const auto& value : smoothed)
        value.smoother->set(value.resetValue ? value.resetValue() : value.target());
}

void ZOR_Module_DSP::settle()
{
    quieten();
    for (const auto& value : smoothed)
        value.smoother->set(value.target());
}

void ZOR_Module_DSP::render(int numFrames)
{
    if (mixesInputs)
        for (auto& connection : inputs)
            connection.mix(numFrames);

    // `numFrames` must be at least 1, as the check below reads frame `numFrames - 1`. A reset
    // there also silences this sub-block.
    process(numFrames);

    // Whatever has poisoned a module's state shows in every frame from then on, so the last one tells.
    if (!std::ranges::all_of(outputs, [&](const auto& buffer) { return std::isfinite(buffer[numFrames - 1]); }))
        reset();
}

void ZOR_Module_DSP::clearOutputs()
{
    for (auto& buffer : outputs)
        buffer.fill(0.0f);
}
