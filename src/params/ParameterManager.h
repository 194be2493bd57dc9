#pragma once

#include "params/Parameter.h"

#include <array>
#include <unordered_map>

inline constexpr std::array kSamplerPositions{Param::samplerStart, Param::samplerEnd, Param::samplerLoopStart,
                                              Param::samplerLoopEnd};

/** Whether the sampler's four positions take a value at once or wait for `applyPendingValues`. */
enum class Pairs
{
    setNow,
    defer
};

/** Makes the parameters and finds them by index or by id. Its lists never change, so any thread may use it. */
class ZOR_ParameterManager
{
public:
    /** The host owns the parameters; each has pushed its default into the engine when this returns. */
    ZOR_ParameterManager(juce::AudioProcessor& host, ZOR_LevelManagerInterface& engine);

    ZOR_Parameter& getParameter(Param index) const { return *parameters[static_cast<size_t>(index)]; }
    ZOR_Parameter* findParameterById(const juce::String& id) const;

    /** Switching the loop on this way also pulls the loop points in between start and end. */
    void setParameterValue(Param index, float normalisedValue) const;

    /** An unknown id changes nothing. */
    void setParameterValueById(const juce::String& id, Pairs pairs, float normalisedValue) const;

    /** Sets the sampler's four positions to their deferred values; one that was given none goes to 0. */
    void applyPendingValues() const;

    void resetParameterToDefault(Param index) const;

private:
    ZOR_PairParameter& getPosition(Param index) const;
    void linkPositions() const;
    void pullLoopIntoPlayRegion() const;

    std::array<ZOR_Parameter*, kNumParams> parameters{};
    std::unordered_map<juce::String, ZOR_Parameter*> parametersById;
};
