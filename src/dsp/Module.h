#pragma once

#include "dsp/Ports.h"
#include "dsp/models/Smoother.h"

#include <atomic>
#include <functional>

/** What every module is to the engine. This class owns the parameters, the ports and their checks, so that a
    module's own file holds only its sound.

    A module names its ports and parameters in the enumerations `Input`, `Output` and `Parameter`, each ending in
    `count`. Any thread may call `setParameter` and `getDisplayValue`. Everything else belongs to the audio thread,
    or to whoever has stopped it. */
class ZOR_Module_DSP
{
public:
    static constexpr float kInitialSampleRate = 44100.0f;

    virtual ~ZOR_Module_DSP() = default;
    ZOR_Module_DSP(const ZOR_Module_DSP&) = delete;
    ZOR_Module_DSP& operator=(const ZOR_Module_DSP&) = delete;

    int getNumInputs() const { return static_cast<int>(inputs.size()); }
    int getNumOutputs() const { return static_cast<int>(outputs.size()); }
    int getNumParameters() const { return static_cast<int>(parameters.size()); }

    /** An index that the module does not have is ignored, here and in `connect`. */
    void setParameter(int index, float value, float normalisedValue);
    void connect(int inputIndex, const ZOR_Cable& cable);

    /** True for a module that has inputs and no cable into any of them: it can only ever see silence. */
    bool isUnreached() const { return !inputs.empty() && !hasCables; }

    /** Null for an output that the module does not have. */
    const float* getOutputBuffer(int index) const;

    /** Takes a sample rate, then prepares and resets. May allocate. */
    void configure(float newSampleRate);

    /** Silences the outputs and forgets the past. Every smoothed value starts at its target, or where the module has
        it start from. */
    void reset();

    /** Puts every smoothed value at its target at once, and lets the module's own followers of the sound come to
        rest. The voice calls it before its first sub-block after a rest: nothing was heard meanwhile, so a value that
        changed need not glide, and what would have died away on silence need not linger; had they run on, they
        would have arrived. */
    void settle();

    /** Each parameter that a smoothed value follows, once, in the order in which they were first named. */
    const std::vector<int>& getSmoothedParameters() const { return smoothedParameters; }

    /** Fills the outputs with 1 to kMaxSubBlockFrames frames. A module whose output is no longer finite is reset, so
        that one bad sample cannot silence it for good. */
    void render(int numFrames);

    virtual float getDisplayValue(DisplayValue) const { return 0.0f; }

protected:
    template <typename Input, typename Output, typename Parameter>
    ZOR_Module_DSP(Input numInputs, Output numOutputs, Parameter numParameters)
        : inputs(indexOf(numInputs)), outputs(indexOf(numOutputs)), parameters(indexOf(numParameters))
    {
    }

    /** Sizes buffers and designs filters for the sample rate. */
    virtual void prepare() {}

    /** The module's share of `reset`. It can run on the audio thread, so it does not allocate. */
    virtual void resetState() {}

    virtual void process(int /*numFrames*/) {}

    /** The module's share of `settle`: what would come to rest on silence, such as a filter's ringing or a
        compressor's hold on the gain, does. Does not allocate. */
    virtual void quieten() {}

    float getSampleRate() const { return sampleRate; }

    const float* input(auto port) const { return inputs[indexOf(port)].samples(); }
    float* output(auto port) { return outputs[indexOf(port)].data(); }
    void clearOutputs();

    /** A parameter in its own unit, and from 0 to 1. */
    float plain(auto parameter) const { return parameters[indexOf(parameter)].plain.load(std::memory_order_relaxed); }
    float normalised(auto parameter) const
    {
        return parameters[indexOf(parameter)].normalised.load(std::memory_order_relaxed);
    }
    bool isOn(auto parameter) const { return plain(parameter) != 0.0f; }

    /** Has `settle` and `reset` put `smoother` at `target`, which is worked out from the parameters `followed`: the
        knobs that move it. In the constructor; values are settled in the order of their calls, so a target may read
        a value registered before it. */
    void smooth(zor::Smoother& smoother, std::function<double()> target, auto... followed)
    {
        smoothed.push_back({&smoother, std::move(target), {}});
        follow(followed...);
    }

    /** As `smooth`, but a reset puts `smoother` at `resetValue`, from which it glides to its target until a `settle`
        puts it there. */
    void smoothFrom(std::function<double()> resetValue, zor::Smoother& smoother, std::function<double()> target,
                    auto... followed)
    {
        smoothed.push_back({&smoother, std::move(target), std::move(resetValue)});
        follow(followed...);
    }
    void smoothFrom(double resetValue, zor::Smoother& smoother, std::function<double()> target, auto... followed)
    {
        smoothFrom([resetValue] { return resetValue; }, smoother, std::move(target), followed...);
    }

private:
    struct ParameterValue
    {
        std::atomic<float> plain{0.0f};
        std::atomic<float> normalised{0.0f};
    };

    struct SmoothedValue
    {
        zor::Smoother* smoother;
        std::function<double()> target;
        std::function<double()> resetValue; ///< the target when empty
    };

    static constexpr std::size_t indexOf(auto enumerator) { return static_cast<std::size_t>(enumerator); }

    void follow(auto... parameters)
    {
        for (const auto parameter : {static_cast<int>(indexOf(parameters))...})
            if (std::ranges::find(smoothedParameters, parameter) == smoothedParameters.end())
                smoothedParameters.push_back(parameter);
    }

    std::vector<ZOR_Connection> inputs;
    std::vector<ZOR_AudioBuffer> outputs;
    std::vector<ParameterValue> parameters;
    std::vector<SmoothedValue> smoothed;
    std::vector<int> smoothedParameters;
    float sampleRate = kInitialSampleRate;
    bool hasCables = false;
    bool mixesInputs = false;
};
