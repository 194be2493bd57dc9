#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The bubble that shows a parameter's value while its control is pressed. */
class ZOR_PopupDisplayComponent : public juce::BubbleComponent
{
public:
    ZOR_PopupDisplayComponent(juce::Component& control, const juce::String& unitText, int placement);

    /** Appears inside `parent`, which never owns it. */
    void show(juce::Component* parent, const juce::String& newTitle, const juce::String& newText);
    void hide();

    /** Does nothing while it is hidden. */
    void setText(const juce::String& newText);

    const juce::String& getText() const { return text; }

    juce::Point<int> targetOffset; ///< from the control's bounds to what the bubble points at

private:
    void getContentSize(int& width, int& height) override;
    void paintContent(juce::Graphics& g, int width, int height) override;

    juce::Component& owner;
    const juce::String unit;
    juce::String text;
};
