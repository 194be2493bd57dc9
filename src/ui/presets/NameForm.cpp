/*
 * Builds the name field and its two buttons as children of the owner, and gives the mouse and the
 * keys the same pair of actions.
 */
#include "ui/presets/NameForm.h"

namespace zor
{
namespace
{
constexpr int kMaxNameLength = 32;
} // namespace

NameForm::NameForm(juce::Component& owner, const std::function<void()>& onSave, const std::function<void()>& onCancel,
                   const juce::String& hint)
    : nameEditor(hint)
{
    // Limits the length alone: without a list of allowed characters, the editor accepts any of
    // them.
    nameEditor.setInputRestrictions(kMaxNameLength);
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
    // The framework asserts that a component is on the screen when it grabs the focus, and the
    // new-bank overlay calls this on hiding as well as on showing.
    if (nameEditor.isShowing())
    {
        nameEditor.grabKeyboardFocus();
        nameEditor.selectAll();
    }
}
} // namespace zor
