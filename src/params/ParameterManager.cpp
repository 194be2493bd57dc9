/*
 * Builds the parameters from the table, hands them to the host and finds them again by index or
 * id. The sampler's positions are pair parameters, linked so that an edit stays between its
 * neighbours; values that arrive as a group can be parked instead and applied together by
 * `applyPendingValues`.
 */
#include "params/ParameterManager.h"

#include <algorithm>

namespace
{

bool isPosition(Param index)
{
    return std::ranges::find(kSamplerPositions, index) != kSamplerPositions.end();
}
} // namespace

ZOR_ParameterManager::ZOR_ParameterManager(juce::AudioProcessor& host, ZOR_LevelManagerInterface& engine)
{
    for (const auto& row : getParameterTable())
    {
        auto* parameter = isPosition(row.index) ? new ZOR_PairParameter(row, engine) : new ZOR_Parameter(row, engine);
        // The host takes ownership here; both lookup tables keep plain pointers, so they must not
        // be used after the host is gone.
        host.addParameter(parameter);
        parameters[static_cast<size_t>(row.index)] = parameter;
        parametersById[row.id] = parameter;
    }
    // Waits for the loop to end, because the links need the loop switch and all the positions to
    // exist.
    linkPositions();
}

ZOR_Parameter* ZOR_ParameterManager::findParameterById(const juce::String& id) const
{
    const auto found = parametersById.find(id);
    return found != parametersById.end() ? found->second : nullptr;
}

void ZOR_ParameterManager::setParameterValue(Param index, float normalisedValue) const
{
    getParameter(index).setValueNotifying(normalisedValue);

    // While the loop is off, start and end may move past the loop points. With start at 0.6, loop
    // start at 0.3 and loop end at 0.8, turning the loop on raises loop start to 0.6.
    if (index == Param::samplerLoopOn && normalisedValue == 1.0f)
        pullLoopIntoPlayRegion();
}

void ZOR_ParameterManager::setParameterValueById(const juce::String& id, Pairs pairs, float normalisedValue) const
{
    auto* parameter = findParameterById(id);
    if (parameter == nullptr)
        return;

    // Unless set now, a position only waits for `applyPendingValues`, and turning the loop on does
    // not pull its points in.
    if (pairs == Pairs::setNow)
        setParameterValue(parameter->info.index, normalisedValue);
    else if (isPosition(parameter->info.index))
        getPosition(parameter->info.index).setPendingValue(normalisedValue);
    else
        parameter->setValueNotifying(normalisedValue);
}

void ZOR_ParameterManager::applyPendingValues() const
{
    // Bypasses the limits. Applying also resets each pending value to 0, so a position given none
    // since the last call goes to 0.
    for (const auto index : kSamplerPositions)
        getPosition(index).applyPendingValue();
}

void ZOR_ParameterManager::resetParameterToDefault(Param index) const
{
    getParameter(index).setValueNotifying(getParameterInfo(index).defaultValue);
}

ZOR_PairParameter& ZOR_ParameterManager::getPosition(Param index) const
{
    // The cast holds only for `kSamplerPositions`, which the constructor creates as pair
    // parameters.
    return static_cast<ZOR_PairParameter&>(getParameter(index));
}

void ZOR_ParameterManager::linkPositions() const
{
    const auto& loopOn = getParameter(Param::samplerLoopOn);
    auto& start = getPosition(Param::samplerStart);
    auto& end = getPosition(Param::samplerEnd);
    auto& loopStart = getPosition(Param::samplerLoopStart);
    auto& loopEnd = getPosition(Param::samplerLoopEnd);

    // The start is bounded by the end while the loop is off, and by the loop start while it is on.
    start.setLimits(loopOn, {nullptr, &end}, {nullptr, &loopStart});
    end.setLimits(loopOn, {&start, nullptr}, {&loopEnd, nullptr});
    loopStart.setLimits(loopOn, {&start, &loopEnd}, {&start, &loopEnd});
    loopEnd.setLimits(loopOn, {&loopStart, &end}, {&loopStart, &end});
}

void ZOR_ParameterManager::pullLoopIntoPlayRegion() const
{
    const float start = getParameter(Param::samplerStart).getValue();
    if (auto& loopStart = getParameter(Param::samplerLoopStart); loopStart.getValue() < start)
        loopStart.setValueNotifying(start);

    const float end = getParameter(Param::samplerEnd).getValue();
    if (auto& loopEnd = getParameter(Param::samplerLoopEnd); loopEnd.getValue() > end)
        loopEnd.setValueNotifying(end);
}
