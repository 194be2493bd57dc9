/*
 * Holds the sample browser's rectangles in the panel's own coordinates. The constructor derives
 * them all, so a changed panel needs a new `BrowserLayout`.
 */
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace zor::browser
{
/** Where everything lies in the sample browser. */
struct BrowserLayout
{
    explicit BrowserLayout(juce::Rectangle<int> panel = {});

    juce::Rectangle<int> card, title, gearButton, closeButton, searchField;
    juce::Rectangle<int> userTab, factoryTab, allTab, separator, typeStrip, styleStrip;
    juce::Rectangle<int> statusRow, keyHeader, lengthHeader, list;
    juce::Rectangle<int> footer, footerCaption, footerName, waveform;
};
} // namespace zor::browser
