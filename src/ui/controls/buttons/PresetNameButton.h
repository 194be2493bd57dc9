#pragma once

#include "interfaces/EditorInterface.h"
#include "ui/controls/buttons/ImageButtons.h"

/** The field that shows the current preset's name, with two arrows that step through the filtered list. */
class ZOR_PresetNameButton : public juce::Button
{
public:
    ZOR_PresetNameButton(const juce::String& name, ZOR_EditorInterface& editor);

    void setText(const juce::String& presetName) { setButtonText(presetName); }

private:
    void paintButton(juce::Graphics& g, bool isHovered, bool isPressed) override;
    void resized() override;

    ZOR_ImageButton previousButton;
    ZOR_ImageButton nextButton;
};
