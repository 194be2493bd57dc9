#pragma once

#include "dsp/Module.h"
#include "support/Signals.h"

#include <functional>

namespace test
{
using Samples = std::vector<float>;

/** A signal as a function of the frame. */
using Source = std::function<float(int)>;

inline Source constant(float value)
{
    return [value](int) { return value; };
}

inline Source sine(double hertz, float amplitude = 0.5f, double sampleRate = 48000.0)
{
    return [=](int frame) {
        return amplitude *
               static_cast<float>(std::sin(juce::MathConstants<double>::twoPi * hertz * frame / sampleRate));
    };
}

inline Signal secondHalf(const Samples& samples)
{
    return Signal(samples).subspan(samples.size() / 2);
}

/** One module on the bench, with a signal generator on each input. */
template <typename Type>
class ModuleRig
{
public:
    explicit ModuleRig(std::unique_ptr<Type> subject = std::make_unique<Type>())
        : module(std::move(subject)), sources(module->getNumInputs(), constant(0.0f)), buffers(sources.size())
    {
        for (int port = 0; port < module->getNumInputs(); ++port)
            module->connect(port, {buffers[port].data()});
    }

    Type* operator->() { return module.get(); }

    /** One number serves as both forms of the value, unless the second is given. */
    void set(auto parameter, float value) { set(parameter, value, value); }
    void set(auto parameter, float value, float normalised)
    {
        module->setParameter(static_cast<int>(parameter), value, normalised);
    }

    /** Its frames count from the start of each `run`. */
    void feed(auto port, Source source) { sources[static_cast<size_t>(port)] = std::move(source); }

    /** Returns what came out of `port`; `result` has the other outputs. */
    Samples run(int numFrames, auto port, int subBlock = kMaxSubBlockFrames)
    {
        results.assign(static_cast<size_t>(module->getNumOutputs()), {});
        for (int start = 0; start < numFrames; start += subBlock)
        {
            const int count = std::min(subBlock, numFrames - start);
            for (size_t input = 0; input < sources.size(); ++input)
                for (int i = 0; i < count; ++i)
                    buffers[input][i] = sources[input](start + i);

            module->render(count);
            for (int output = 0; output < module->getNumOutputs(); ++output)
                results[output].insert(results[output].end(), module->getOutputBuffer(output),
                                       module->getOutputBuffer(output) + count);
        }
        return results.empty() ? Samples{} : result(port);
    }

    const Samples& result(auto port) const { return results.at(static_cast<size_t>(port)); }

private:
    std::unique_ptr<Type> module;
    std::vector<Source> sources;
    std::vector<ZOR_AudioBuffer> buffers;
    std::vector<Samples> results;
};
} // namespace test
