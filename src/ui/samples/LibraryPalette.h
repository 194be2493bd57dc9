#pragma once

#include "ui/controls/Palette.h"

/** The colours of the sample browser and of the import folder dialog. */
namespace zor::library_palette
{
inline const juce::Colour kBackdrop{0xb304060b};
inline const juce::Colour kCard{0xff18191b};
inline const juce::Colour kPanelFill{0xff24262b};
inline const juce::Colour kLines{0xff586368};
inline const juce::Colour kText{0xff92969e};
inline const juce::Colour kBrightText{0xfff1f1f1};
inline const juce::Colour kTextOnAccent{0xff1d1d1f};
} // namespace zor::library_palette
