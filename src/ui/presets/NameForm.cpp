#include "ui/presets/NameForm.h"

#include "ui/controls/LookAndFeel.h"

namespace zor
{
namespace
{
constexpr int kMaxNameLength = 32;
} // namespace

NameForm::NameForm(juce::Component& owner, const std::function<void()>& onSave, const std::function<void()>& onCancel)
{
    nameEditor.setInputRestrictions(kMaxNameLength);
    nameEditor.setFont(LookAndFeel_ZOR::getTextFont14());
    nameEditor.setJustification(juce::Justification::centredLeft);
    nameEditor.setIndents(4, 7);
    nameEditor.setColour(juce::TextEditor::textColourId, juce::Colours::white);
    nameEditor.setColour(juce::TextEditor::outlineColourId, kColourOutline);
    nameEditor.setColour(juce::TextEditor::focusedOutlineColourId, kColourOutline.withAlpha(0.5f));

    saveButton.setColours(kColourAccentYellow, kColourAccentYellow, juce::Colours::black);
    cancelButton.setColours(juce::Colours::transparentBlack, kColourOutline, kColourOutline);

    saveButton.onClick = nameEditor.onReturnKey = onSave;
    cancelButton.onClick = nameEditor.onEscapeKey = onCancel;

    owner.addAndMakeVisible(nameEditor);
    owner.addAndMakeVisible(saveButton);
    owner.addAndMakeVisible(cancelButton);
}

void NameForm::focus()
{
    if (nameEditor.isShowing())
    {
        nameEditor.grabKeyboardFocus();
        nameEditor.selectAll();
    }
}
} // namespace zor
