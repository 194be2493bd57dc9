#pragma once

#include "params/ParameterTable.h"

/** A value as it is shown. Both texts are empty for a type that shows none. */
struct ValueText
{
    juce::String value;
    juce::String unit;
};

ValueText formatParameterValue(ParameterDisplayType type, float normalisedValue, float realValue);

/** As above, and right as well for the rows whose real value is not in their display type's unit. */
ValueText formatParameterValue(const ParameterInfo& info, float normalisedValue, float realValue);

/** "+ 1.5", "-3.5" or "0.0". */
juce::String formatDecibels(float decibels);
