#pragma once

#include "ui/controls/bound/ImageParameterButton.h"
#include "ui/controls/buttons/TextButtons.h"
#include "ui/controls/looks/HelpPopUpItemLnf.h"

namespace zor
{
/** The row at the foot of the main window: the glide and settings buttons, the help line and the help button. */
class FootRow : public juce::Component
{
public:
    /** Its pop-ups open inside `mainWindow`. */
    FootRow(ZOR_EditorInterface& owner, juce::Component& mainWindow);

    void showHelpText(const juce::String& text, bool fadeIn);
    void hideHelpText();

private:
    void glideClicked();
    void settingsClicked();
    void helpButtonClicked();

    ZOR_EditorInterface& editor;
    juce::Component& window;
    ZOR_HelpPopUpItemLnf helpMenuLookAndFeel;
    ZOR_CircleButton helpButton{"?"};
    juce::Label helpLabel{"help line"};
    ZOR_ImageParameterButton glideButton;
    ZOR_ImageParameterButton settingsButton;
};
} // namespace zor
