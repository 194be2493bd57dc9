#pragma once

#include "interfaces/ModuleIds.h"
#include "params/Param.h"

#include <juce_core/juce_core.h>

#include <span>

/** Selects the shape of a parameter's range and the way its value is written. */
enum ParameterDisplayType
{
    kDisplayTime,
    kDisplayPercent,
    kDisplaySemitones,
    kDisplayFrequency,
    kDisplayDecibels,
    kDisplayPlain,
    kDisplaySteps,
    kDisplayAmount,
    kDisplayBpm,
    kDisplayOnOff,
    kDisplayOctave,
    kDisplayCurve,
    kDisplayRatio,
    kDisplayGainTrim,
    kDisplayThreshold,
    kDisplayCents,
    kDisplayWaveform,
    kDisplayFilterType,
    kDisplayDistortionType,
    kDisplayFineTune,
    kDisplayStretchLength,
    kDisplayStretchSplit
};

/** Everything that is fixed about one parameter. */
struct ParameterInfo
{
    Param index{};
    Module module{};
    int paramInModule = 0;
    juce::String id; ///< what presets store
    juce::String longName;
    juce::String unit; ///< describes the parameter; the unit beside a value comes from the display type
    ParameterDisplayType displayType = kDisplayPlain;
    float minValue = 0.0f;
    float maxValue = 0.0f;
    float defaultValue = 0.0f; ///< normalised
    bool automatable = false;
    bool excludedFromPreset = false; ///< the settings own it
};

std::span<const ParameterInfo> getParameterTable();
const ParameterInfo& getParameterInfo(Param index);
