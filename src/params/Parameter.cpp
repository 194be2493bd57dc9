/*
 * Clamps each incoming value, stores it in normalised form, sends it to the engine on the calling
 * thread and lets listeners know on the message thread. `setValue` does this work;
 * `setValueNotifying` adds word to the host, and the pair version first holds the value between
 * its neighbours.
 */
#include "params/Parameter.h"

#include "interfaces/LevelManagerInterface.h"
#include "params/ParameterRange.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kVersionHint = 1;
}

ZOR_Parameter::ZOR_Parameter(const ParameterInfo& row, ZOR_LevelManagerInterface& engine)
    : juce::AudioProcessorParameter(kVersionHint),
      info(row),
      owner(engine),
      range(createRangeForDisplayType(row)),
      value(row.defaultValue)
{
    sendToEngine(row.defaultValue);
}

void ZOR_Parameter::setValue(float normalisedValue)
{
    if (!std::isfinite(normalisedValue))
        return;

    // Clamping alone would let a NaN through, hence the check before it.
    const float clamped = std::clamp(normalisedValue, 0.0f, 1.0f);
    value = clamped;
    sendToEngine(clamped);

    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        // The listeners are about to get the latest value, so an update still pending from another
        // thread would only repeat it.
        cancelPendingUpdate();
        notifyParameterListeners();
    }
    else
    {
        triggerAsyncUpdate();
    }
}

void ZOR_Parameter::setValueNotifying(float normalisedValue)
{
    setValue(normalisedValue);
    // Sends the stored value and not the argument, which may have been clamped or ignored.
    sendValueChangedMessageToListeners(value);
}

float ZOR_Parameter::convertFrom0to1(float normalisedValue) const
{
    return range.snapToLegalValue(range.convertFrom0to1(std::clamp(normalisedValue, 0.0f, 1.0f)));
}

float ZOR_Parameter::convertTo0to1(float realValue) const
{
    return range.convertTo0to1(std::clamp(realValue, range.start, range.end));
}

ValueText ZOR_Parameter::textFor(float normalisedValue) const
{
    return formatParameterValue(info, normalisedValue, convertFrom0to1(normalisedValue));
}

void ZOR_Parameter::sendToEngine(float normalisedValue)
{
    owner.setModuleParameter(info.module, info.paramInModule, convertFrom0to1(normalisedValue), normalisedValue);
}

void ZOR_Parameter::notifyParameterListeners()
{
    // Read for each listener, because one of them may set the parameter again.
    parameterListeners.call(
        [this](ZOR_ParameterListener& listener)
        {
            const float normalisedValue = value;
            listener.parameterChanged(info.index, true, normalisedValue, convertFrom0to1(normalisedValue));
        });
}

// Needed before the first `setValueNotifying`, which follows `loopSwitch` without a null check.
void ZOR_PairParameter::setLimits(const ZOR_Parameter& loopOnParameter, Limits whileLoopIsOff, Limits whileLoopIsOn)
{
    loopSwitch = &loopOnParameter;
    loopOff = whileLoopIsOff;
    loopOn = whileLoopIsOn;
}

void ZOR_PairParameter::setValueNotifying(float normalisedValue)
{
    if (!std::isfinite(normalisedValue))
        return;

    const auto& limits = loopSwitch->getRealValue() != 0.0f ? loopOn : loopOff;
    const float lower = limits.lower != nullptr ? limits.lower->getValue() : 0.0f;
    const float upper = limits.upper != nullptr ? limits.upper->getValue() : 1.0f;
    // With the loop on and loop start at 0.5, a start of 0.7 becomes 0.5. The lower limit is
    // tested first and so wins if the two have crossed, a case that `std::clamp` does not allow.
    ZOR_Parameter::setValueNotifying(normalisedValue < lower ? lower : std::min(upper, normalisedValue));
}
