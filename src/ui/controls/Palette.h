#pragma once

#include <juce_graphics/juce_graphics.h>

// Surfaces, from dark to light.
inline const juce::Colour kColourPanelDark{0xff1c1f22};
inline const juce::Colour kColourBackground{0xff202123};
inline const juce::Colour kColourPanelShade{0xff2d3034};
inline const juce::Colour kColourPanel{0xff2e3134};

// What an overlay lays over the window: the preset panels dim it, the others all but hide it.
inline const juce::Colour kColourDimmer{0xcc202123};
inline const juce::Colour kColourVeil{0xd90a0a0a};

// Lines, tracks and text.
inline const juce::Colour kColourGreyDark{0xff3c3c3c};
inline const juce::Colour kColourLine{0xff414141};
inline const juce::Colour kColourTrackDark{0xff575757};
inline const juce::Colour kColourOutline{0xff646464};
inline const juce::Colour kColourTrackLight{0xff686868};
inline const juce::Colour kColourMeterFloor{0xff707172};
inline const juce::Colour kColourTextDim{0xff838383};
inline const juce::Colour kColourOffHighlight{0xffacacac};
inline const juce::Colour kColourCream{0xfffffae2};
inline const juce::Colour kColourText{0xfffffaf8};

// Colours that mean something.
inline const juce::Colour kColourAccentYellow{0xfffcc400};
inline const juce::Colour kColourAccentBlue{0xff3560f6};
inline const juce::Colour kColourSynthGreen{0xff05ba6e};
inline const juce::Colour kColourSamplerOrange{0xffff8a00};
inline const juce::Colour kColourVMoxViolet{0xffb545ec};
inline const juce::Colour kColourMeterRed{0xffff5432};
inline const juce::Colour kColourAlertRed{0xffff4545};

/** The rounding of panels, menus and buttons. */
inline constexpr float kCornerSize = 2.0f;

namespace zor
{
/** How a colour answers the pointer: the amounts by which it changes when hovered and when pressed. */
struct Glow
{
    float hovered;
    float pressed;

    juce::Colour brighten(juce::Colour colour, bool isHovered, bool isPressed) const
    {
        return isPressed || isHovered ? colour.brighter(isPressed ? pressed : hovered) : colour;
    }

    /** Darkens a light colour and lightens a dark one. */
    juce::Colour contrast(juce::Colour colour, bool isHovered, bool isPressed) const
    {
        return isPressed || isHovered ? colour.contrasting(isPressed ? pressed : hovered) : colour;
    }
};
} // namespace zor

inline constexpr zor::Glow kGlowFrame{0.08f, 0.16f};
inline constexpr zor::Glow kGlowFill{0.1f, 0.13f};
inline constexpr zor::Glow kGlowIcon{0.1f, 0.2f};
inline constexpr zor::Glow kGlowText{0.5f, 0.8f};
