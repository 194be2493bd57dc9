#pragma once

#include "app/ComputerKeyboard.h"
#include "app/FramePacer.h"
#include "app/PluginHolder.h"

/** The application's window: the "Options" menu above the editor, whose size it follows. It is never larger than
    the work area of its screen, and opens with its title bar there. */
class StandaloneFilterWindow : public juce::DocumentWindow, private juce::MenuBarModel, private juce::Timer
{
public:
    explicit StandaloneFilterWindow(juce::PropertySet& properties);
    ~StandaloneFilterWindow() override;

    /** Opens the window where it was last time, with the keyboard focus. */
    void show();

private:
    void closeButtonPressed() override;
    void moved() override;
    void resized() override;
    std::unique_ptr<juce::ComponentTraverser> createKeyboardFocusTraverser() override;

    juce::StringArray getMenuBarNames() override { return {"Options"}; }
    juce::PopupMenu getMenuForIndex(int, const juce::String&) override;
    void menuItemSelected(int, int) override {} // each item carries its own action

    juce::AudioProcessorEditor* makeEditor(TesmoAudioProcessor& processor);
    void showEditor();
    void storePosition();
    void restorePosition();
    void resetToDefaults();

    std::optional<juce::BorderSize<int>> shownFrame() const;
    juce::Rectangle<int> outerBounds() const;
    juce::Rectangle<int> workArea() const;
    float largestZoomOnScreen() const;
    void fitOnScreen();
    void keepOnScreen();
    void fitOnceTheFrameIsKnown();
    void placeWhereAsked();
    void timerCallback() override;

    juce::PropertySet& settings;
    std::optional<juce::BorderSize<int>> frameAskedFor;
    std::optional<juce::Point<int>> cornerAskedFor; // until the window manager has placed the window
    bool isFittedToFrame = false;
    int framelessTicks = 0;
    zor::FramePacer framePacer{*this};
    StandalonePluginHolder pluginHolder;
    zor::ComputerKeyboard keyboard{*this, [this](const auto& message) { pluginHolder.play(message); }};
};
