#pragma once

#include "params/ParameterManager.h"

#include <functional>

namespace zor
{
/** Ties a control or a display to one parameter for as long as it lives. Message thread only. */
class ParameterBinding : private ZOR_ParameterListener
{
public:
    struct Value
    {
        float normalised;
        float real;
        bool animate; ///< false for the first value, which a control jumps to
    };

    using Callback = std::function<void(Value)>;

    ParameterBinding(const ZOR_ParameterManager& manager, Param index, Callback onValue = {})
        : parameter(manager.getParameter(index)), callback(std::move(onValue))
    {
        parameter.addParameterListener(*this);
    }

    ~ParameterBinding() override
    {
        endGesture();
        parameter.removeParameterListener(*this);
    }

    /** Hands the present value to the callback. The owner calls it once it is fully built. */
    void sendCurrentValue() { parameterChanged(parameter.info.index, false, getValue(), getRealValue()); }

    float getValue() const { return parameter.getValue(); }
    float getRealValue() const { return parameter.getRealValue(); }
    void setValue(float normalisedValue) { parameter.setValueNotifying(normalisedValue); }
    void setRealValue(float realValue) { parameter.setRealValue(realValue); }
    void resetToDefault() { setValue(parameter.getDefaultValue()); }

    void beginGesture()
    {
        if (!std::exchange(inGesture, true))
            parameter.beginChangeGesture();
    }

    void endGesture()
    {
        if (std::exchange(inGesture, false))
            parameter.endChangeGesture();
    }

    bool isInGesture() const { return inGesture; }

    ZOR_Parameter& parameter;

private:
    void parameterChanged(Param, bool isChange, float normalisedValue, float realValue) override
    {
        if (callback)
            callback({normalisedValue, realValue, isChange});
    }

    const Callback callback;
    bool inGesture = false;

    JUCE_DECLARE_NON_COPYABLE(ParameterBinding)
};
} // namespace zor
