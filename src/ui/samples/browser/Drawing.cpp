/*
 * Measures and draws the texts and small shapes that the browser's painters share. Measuring and
 * drawing use the same font, so a width from textWidth suits drawText at the same font height,
 * while the shape functions rely on the colour that the caller has set beforehand.
 */
#include "ui/samples/browser/Drawing.h"

namespace zor::browser
{
int textWidth(const juce::String& text, float fontHeight)
{
    return static_cast<int>(std::ceil(LookAndFeel_ZOR::getTextFont(fontHeight).getStringWidthFloat(text)));
}

void drawText(juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area, float fontHeight,
              juce::Colour colour, juce::Justification where)
{
    g.setColour(colour);
    g.setFont(LookAndFeel_ZOR::getTextFont(fontHeight));
    g.drawText(text, area, where, true);
}

void drawChevron(juce::Graphics& g, juce::Point<float> start, juce::Point<float> tip, juce::Point<float> end,
                 float thickness)
{
    juce::Path chevron;
    chevron.startNewSubPath(start);
    chevron.lineTo(tip);
    chevron.lineTo(end);
    g.strokePath(chevron, {thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded});
}

void drawStar(juce::Graphics& g, juce::Point<float> centre, float innerRadius, float outerRadius, bool isFilled)
{
    juce::Path star;
    star.addStar(centre, 5, innerRadius, outerRadius);
    if (isFilled)
        g.fillPath(star);
    else
        g.strokePath(star, juce::PathStrokeType(1.2f));
}

void drawOutline(juce::Graphics& g, juce::Rectangle<float> area, float corner)
{
    // The stroke is centred on its path, so half a pixel of inset puts an edge at x = 0 between 0
    // and 1 instead of between -0.5 and 0.5.
    g.drawRoundedRectangle(area.reduced(0.5f), corner, 1.0f);
}
} // namespace zor::browser
