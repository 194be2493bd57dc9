#pragma once

#include <juce_graphics/juce_graphics.h>

namespace zor
{
/** Fills `area` with an opaque shade that runs from `top` at y = 0 to `bottom` at y = `depth`.

    The ground of a panel is painted again under every moving display. Its shade has only a few dozen different
    colours, and filling that many plain bands takes a fraction of the time that a gradient does. */
inline void fillShade(juce::Graphics& g, juce::Rectangle<int> area, juce::Colour top, juce::Colour bottom, int depth)
{
    const auto colourAt = [&](int y)
    { return top.interpolatedWith(bottom, static_cast<float>(y) / static_cast<float>(depth)); };

    area = area.getIntersection(g.getClipBounds().expanded(1));
    for (int start = area.getY(), end = start; start < area.getBottom(); start = end)
    {
        const auto colour = colourAt(start);
        while (end < area.getBottom() && colourAt(end) == colour)
            ++end;

        // Each band reaches under the next, so that no seam shows when a zoom puts their edge between two pixels.
        g.setColour(colour);
        g.fillRect(area.withTop(start).withBottom(std::min(end + 2, area.getBottom())));
    }
}
} // namespace zor
