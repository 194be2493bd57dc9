/*
 * Fades the new-bank form in and out and hands the typed name to the callback given at
 * construction. Saving and cancelling both end in fadeOut, but only save calls the callback.
 */
#include "ui/presets/NewBankOverlay.h"

#include "ui/controls/Palette.h"

namespace
{
constexpr int kFadeMs = 230;
} // namespace

ZOR_NewBankOverlay::ZOR_NewBankOverlay(std::function<void(const juce::String&)> onSave) : saveName(std::move(onSave))
{
    setAlwaysOnTop(true);
    form.nameEditor.setColour(juce::TextEditor::backgroundColourId, kColourPanel);
    form.nameEditor.setColour(juce::TextEditor::highlightColourId, kColourOutline.withAlpha(0.1f));
}

void ZOR_NewBankOverlay::fadeIn()
{
    // The animator makes the overlay visible at the start of the fade, so visibilityChanged can
    // give the field the keyboard while the form is still appearing.
    juce::Desktop::getInstance().getAnimator().fadeIn(this, kFadeMs);
}

void ZOR_NewBankOverlay::fadeOut()
{
    juce::Desktop::getInstance().getAnimator().fadeOut(this, kFadeMs);
}

void ZOR_NewBankOverlay::save()
{
    fadeOut();
    // Empty text is passed on too, so the callback has to deal with it.
    saveName(form.nameEditor.getText());
}

void ZOR_NewBankOverlay::paint(juce::Graphics& g)
{
    const auto panel = getLocalBounds().reduced(1);
    g.setColour(kColourBackground);
    g.fillRoundedRectangle(panel.toFloat(), kCornerSize);
    // Covers the rounded corners at the bottom, so that only the top ones show.
    g.fillRect(panel.withTrimmedTop(10));
}

void ZOR_NewBankOverlay::resized()
{
    form.nameEditor.setBounds(20, 20, getWidth() - 40, 30);
    form.saveButton.setBounds(20, 70, 60, 30);
    form.cancelButton.setBounds(90, 70, 60, 30);
}
