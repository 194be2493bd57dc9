#pragma once

#include <juce_graphics/juce_graphics.h>

namespace zor
{
/** Fills a thin rectangle at its true weight. Graphics::fillRect rounds whole numbers outwards when the zoom is not
    whole, which makes lines up to three pixels thick, each differently. */
inline void fillLine(juce::Graphics& g, juce::Rectangle<int> line)
{
    g.fillRect(line.toFloat());
}
} // namespace zor
