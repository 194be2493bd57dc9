/*
 * Draws a caption on a single line, setting the colour and font on the graphics context first.
 */
#include "ui/controls/Text.h"

void zor::drawCaption(juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area, juce::Colour colour,
                      juce::Justification where, const juce::Font& font)
{
    g.setColour(colour);
    g.setFont(font);
    g.drawFittedText(text, area, where, 1);
}
