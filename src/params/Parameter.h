#pragma once

#include "interfaces/ParameterListener.h"
#include "params/ParameterText.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

class ZOR_LevelManagerInterface;

/** One sound parameter. Any thread may set it, and the engine has the value at once. Listeners hear of it on the
    message thread: at once from there, otherwise later and only of the last value. */
class ZOR_Parameter : public juce::AudioProcessorParameter, private juce::AsyncUpdater
{
public:
    ZOR_Parameter(const ParameterInfo& row, ZOR_LevelManagerInterface& engine);

    const ParameterInfo& info;

    float getValue() const override { return value; }
    float getRealValue() const { return convertFrom0to1(value); }
    ValueText getValueText() const { return textFor(value); }

    /** Clamps to 0..1 and ignores what is not a number, since modules use their parameters as indices. */
    void setValue(float normalisedValue) override;

    /** As `setValue`, and tells the host. This is the road for every edit made inside the program. */
    virtual void setValueNotifying(float normalisedValue);
    void setRealValue(float realValue) { setValueNotifying(convertTo0to1(realValue)); }

    float convertFrom0to1(float normalisedValue) const;
    float convertTo0to1(float realValue) const;

    // Message thread. Use a zor::ParameterBinding and not these two.
    void addParameterListener(ZOR_ParameterListener& listener) { parameterListeners.add(&listener); }
    void removeParameterListener(ZOR_ParameterListener& listener) { parameterListeners.remove(&listener); }

    float getDefaultValue() const override { return info.defaultValue; }
    juce::String getName(int) const override { return info.longName; }
    juce::String getLabel() const override { return getValueText().unit; }
    juce::String getText(float normalisedValue, int) const override { return textFor(normalisedValue).value; }
    float getValueForText(const juce::String&) const override { return 0.0f; }
    bool isAutomatable() const override { return info.automatable; }

private:
    ValueText textFor(float normalisedValue) const;
    void sendToEngine(float normalisedValue);
    void notifyParameterListeners();
    void handleAsyncUpdate() override { notifyParameterListeners(); }

    ZOR_LevelManagerInterface& owner;
    const juce::NormalisableRange<float> range;
    std::atomic<float> value;
    juce::ListenerList<ZOR_ParameterListener> parameterListeners;
};

/** One of the sampler's four positions, which edits keep in order: start, loop start, loop end, end. */
class ZOR_PairParameter : public ZOR_Parameter
{
public:
    using ZOR_Parameter::ZOR_Parameter;

    /** The neighbours that bound this position; null is the sample's edge. */
    struct Limits
    {
        const ZOR_Parameter* lower = nullptr;
        const ZOR_Parameter* upper = nullptr;
    };

    void setLimits(const ZOR_Parameter& loopOnParameter, Limits whileLoopIsOff, Limits whileLoopIsOn);
    void setValueNotifying(float normalisedValue) override;

    /** A preset moves all four positions together, so none may be bounded by its neighbour's old value. */
    void setPendingValue(float normalisedValue) { pendingValue = normalisedValue; }
    void applyPendingValue() { ZOR_Parameter::setValueNotifying(pendingValue.exchange(0.0f)); }

private:
    const ZOR_Parameter* loopSwitch = nullptr;
    Limits loopOff, loopOn;
    std::atomic<float> pendingValue{0.0f};
};
