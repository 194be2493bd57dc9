#pragma once

#include "ui/controls/LookAndFeel.h"

namespace zor
{
/** One line of text, squeezed if it must be to fit `area`. */
void drawCaption(juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area, juce::Colour colour,
                 juce::Justification where = juce::Justification::topLeft,
                 const juce::Font& font = LookAndFeel_ZOR::getTextFont14());
} // namespace zor
