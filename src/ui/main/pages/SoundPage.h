#pragma once

#include "ui/controls/Lines.h"
#include "ui/controls/Palette.h"
#include "ui/main/panels/Shade.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace zor
{
/** One of the three pages of the sound panel: its size, and the ground that it paints on. */
class SoundPage : public juce::Component
{
protected:
    /** Where the upper band ends and the lower one begins. */
    static constexpr int kDividerY = 210;

    SoundPage()
    {
        setOpaque(true);
        setSize(420, 380);
    }

    /** Leaves the colour of the lines set, for the page to add its own. */
    void paintGround(juce::Graphics& g) const
    {
        fillShade(g, getLocalBounds(), juce::Colour(0xff2a2d31), kColourPanelDark, 230);
        g.setColour(kColourLine);
        fillLine(g, {0, 0, 1, getHeight()});
        fillLine(g, {getWidth() - 1, 0, 1, getHeight()});
        fillLine(g, {0, kDividerY, getWidth(), 1});
    }
};
} // namespace zor
