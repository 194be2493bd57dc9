#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

/** The virtual display as a user sees it. Positions are screen pixels. */
namespace test::screen
{
struct Window
{
    unsigned long id;
    juce::String title;
    juce::Rectangle<int> bounds; ///< without the window manager's frame
    bool isPopUp;                ///< a menu or a tooltip, which the window manager leaves alone
    juce::Rectangle<int> frame;  ///< with the window manager's frame, title bar and all
};

/** The whole screen. This window manager keeps no panel, so all of it is there for windows. */
juce::Rectangle<int> area();

/** The windows that are showing, from the bottom to the top. */
std::vector<Window> windows();

unsigned long focusedWindow();

/** As the close button of its frame does, whichever window has the focus. */
void askToClose(const Window& window);

/** As the maximise button of the frame, or the window manager's full-screen key, does. */
enum class State
{
    maximised,
    fullScreen
};
void setState(const Window& window, State state, bool on);
juce::Image capture(juce::Rectangle<int> area);

/** The text in an area as a reader takes it from the screen: its lines joined by spaces, curly quotes made
    straight. Recognised by OCR, so it may misread a letter that a closer look would get right. */
juce::String readText(juce::Rectangle<int> area);
bool areEqual(const juce::Image& a, const juce::Image& b);
int countPixels(const juce::Image& image, juce::Colour colour);
} // namespace test::screen
