#pragma once

#include <juce_core/juce_core.h>

#include <span>

namespace zor
{
/** The style tags that the spectrum of a sound's active part earns. A short sound can only be dark or bright, and one
    with a fundamental of 0 is never distorted. */
juce::StringArray classifySoundStyles(std::span<const float> active, bool isShort, double fundamentalHz,
                                      double sampleRate);
} // namespace zor
