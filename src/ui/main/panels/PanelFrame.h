#pragma once

#include <juce_graphics/juce_graphics.h>

namespace zor
{
/** The height of the flat block at the foot of the sound panel and the effect panels. */
inline constexpr int kPanelFootHeight = 150;

struct PanelStyle
{
    const char* title;
    int titleX = 20;
    int footHeight = kPanelFootHeight;
    float fade = 0.0f; ///< from 0 to 1, as its module is switched off
};

/** What every panel of the window stands on: a shaded body, a flat foot, an outline and a title. */
void drawPanelFrame(juce::Graphics& g, juce::Rectangle<int> bounds, const PanelStyle& style);
} // namespace zor
