#pragma once

#include "params/ParameterTable.h"

/** The mapping between a parameter's normalised value and its real one. */
juce::NormalisableRange<float> createRangeForDisplayType(const ParameterInfo& info);
