/*
 * Lays out and runs the box that asks for a preset's name and bank. The constructor fills in the
 * current preset's name and bank, and saving checks the name before the preset manager is asked to
 * write. The dialog closes only when that succeeds; otherwise it stays open with a message in the
 * box. Closing just sends an action message, so taking the dialog away is up to whoever listens.
 */
#include "ui/presets/SaveAsDialog.h"

#include "library/FileManager.h"
#include "presets/PresetFiles.h"
#include "presets/PresetManager.h"
#include "ui/controls/Commands.h"
#include "ui/controls/Placement.h"

namespace
{
const juce::Rectangle kBox{160, 49, 300, 170};
constexpr int kDimmedFromY = 50;

juce::Rectangle<int> inBox(juce::Rectangle<int> bounds)
{
    // Positions are given relative to the box and shifted into the dialog: {20, 20, 260, 30}
    // becomes {180, 69, 260, 30}.
    return bounds + kBox.getPosition();
}
} // namespace

ZOR_SaveAsDialog::ZOR_SaveAsDialog(ZOR_EditorInterface& editor) : presets(editor.getPresetManager())
{
    setSize(zor::kDesignWidth, zor::kDesignHeight);
    const auto current = presets.getCurrentPreset();

    addLabel(titleLabel, {0, 1, 300, 18}, kColourTextDim);
    titleLabel.setJustificationType(juce::Justification::centred);
    titleLabel.setText(current.name, juce::dontSendNotification);

    form.nameEditor.setBounds(inBox({20, 20, 260, 30}));
    form.nameEditor.setText(current.name);

    addBankBox(current.bank);

    addLabel(messageLabel, {20, 100, 270, 20}, kColourAlertRed);
    messageLabel.setBorderSize({});

    form.saveButton.setBounds(inBox({20, 120, 60, 30}));
    form.cancelButton.setBounds(inBox({90, 120, 60, 30}));
}

void ZOR_SaveAsDialog::addBankBox(const juce::String& currentBank)
{
    const auto banks = ZOR_FileManager::getInstance()->getBankNames();
    // Item ids start at 1 because a combo box keeps 0 for "nothing selected".
    bankBox.addItemList(banks, 1);
    bankBox.setTextWhenNothingSelected(zor::kDefaultBank);
    // A bank that is not in the list gives index -1, which selects nothing, and the default bank's
    // name shows instead.
    bankBox.setSelectedItemIndex(banks.indexOf(currentBank), juce::dontSendNotification);

    zor::place(*this, bankBox, inBox({20, 70, 260, 30}));
}

void ZOR_SaveAsDialog::addLabel(juce::Label& label, juce::Rectangle<int> boundsInBox, juce::Colour colour)
{
    label.setColour(juce::Label::textColourId, colour);
    // Presses pass through the labels to the dialog, whose `mouseDown` ignores them inside the
    // box.
    label.setInterceptsMouseClicks(false, false);
    zor::place(*this, label, inBox(boundsInBox));
}

void ZOR_SaveAsDialog::paint(juce::Graphics& g)
{
    g.setColour(kColourDimmer);
    g.fillRect(getLocalBounds().withTop(kDimmedFromY));
    g.setColour(kColourPanel);
    g.fillRoundedRectangle(kBox.toFloat(), kCornerSize);
    g.setColour(kColourLine);
    // Half a pixel inwards, the line of width 1 lies wholly within the box's edge.
    g.drawRoundedRectangle(kBox.toFloat().reduced(0.5f), kCornerSize, 1.0f);
}

void ZOR_SaveAsDialog::mouseDown(const juce::MouseEvent& event)
{
    // Constraining leaves a point inside the box unchanged, so a difference means that the press
    // was outside. The right and bottom edges, 460 and 219, still count as inside.
    if (kBox.getConstrainedPoint(event.getPosition()) != event.getPosition())
        close();
}

void ZOR_SaveAsDialog::save()
{
    const auto name = form.nameEditor.getText();
    const auto check = zor::checkPresetName(name);

    // The save sits in the last condition, so it runs only once the name has passed both checks.
    if (check == zor::NameCheck::empty)
        showProblem("You'll need to name the preset first!");
    else if (check == zor::NameCheck::illegalCharacters)
        showProblem("Ooops! You've got some funny letters in the patch name");
    else if (const auto saved = presets.savePreset(name, bankBox.getText()); saved.failed())
        showProblem("Not saved: " + saved.getErrorMessage());
    else
        close();
}

void ZOR_SaveAsDialog::showProblem(const juce::String& text)
{
    messageLabel.setText(text, juce::dontSendNotification);
}

void ZOR_SaveAsDialog::close()
{
    sendActionMessage(zor::command::kHidePanel);
}
