#pragma once

#include "ui/controls/LookAndFeel.h"
#include "ui/samples/LibraryPalette.h"

/** The strokes that the parts of the sample browser have in common. */
namespace zor::browser
{
using namespace library_palette;

inline constexpr float kCardCorner = 8.0f;

inline juce::Colour withAlpha(juce::Colour colour, juce::uint8 alpha)
{
    return colour.withAlpha(alpha);
}

inline juce::Colour white(juce::uint8 alpha)
{
    return juce::Colours::white.withAlpha(alpha);
}

inline juce::Colour textColour(bool isLit)
{
    return isLit ? kBrightText : kText;
}

/** Rounded up. */
int textWidth(const juce::String& text, float fontHeight);

/** One line, which ends in an ellipsis when it is too long. */
void drawText(juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area, float fontHeight,
              juce::Colour colour, juce::Justification where = juce::Justification::centredLeft);

// In the current colour.

void drawChevron(juce::Graphics& g, juce::Point<float> start, juce::Point<float> tip, juce::Point<float> end,
                 float thickness);
void drawStar(juce::Graphics& g, juce::Point<float> centre, float innerRadius, float outerRadius, bool isFilled);

/** One pixel wide, just inside `area`. */
void drawOutline(juce::Graphics& g, juce::Rectangle<float> area, float corner);
} // namespace zor::browser
