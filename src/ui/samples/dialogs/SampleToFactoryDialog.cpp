/*
 * Builds a form over the whole window for filing the current sample under a tag and name, or
 * deleting it. The constructor fills the fields from the library's record and lays out the
 * children relative to the box, then shifts them all into place. Saving and deleting fetch the
 * current sample again, since it may have changed while the form was open. A failure leaves the
 * form usable with a red message, a successful save swaps the fields for a confirmation, and a
 * successful delete asks for the panel to be hidden.
 */
#include "ui/samples/dialogs/SampleToFactoryDialog.h"

#include "interfaces/LevelManagerInterface.h"
#include "library/SampleManager.h"
#include "ui/controls/Commands.h"
#include "ui/controls/Placement.h"

namespace
{
const juce::Rectangle kBox{280, 155, 400, 390};

// The wording for one mode of the form. The two constants below fill it by position and all fields
// have the same type, so a swapped pair would compile and show up in the wrong place.
struct Texts
{
    const char* title;
    const char* instructions;
    const char* tagCaption;
    const char* nameCaption;
    const char* action;
};

constexpr Texts kAddTexts{
    "Add Imported Sample To Factory",
    "If you're reading this, you're a sound designer! Here you can add a sample to the factory bank.\n\n"
    "1) Select a tag for the sample, this will the heading it will show up under.\n"
    "2) Give it a descriptive display name.\n"
    "3) Press \"Add To Factory\" to copy the audio file to the factory bank.\n",
    "Select a tag for the sample", "Set display name", "Add To Factory"};

constexpr Texts kEditTexts{
    "Edit Sample",
    "If you're reading this, you're a sound designer! Here you can edit a sample's meta data.\n\n"
    "1) You can update the main tag.\n"
    "2) You can change the descriptive name.\n"
    "3) Press \"Save\" to save changes you've made.\n"
    "4) \"Delete\" removes a sample from Quarvo, there is no going back!!\n",
    "Update the tag", "Update display name", "Save"};

const Texts& textsFor(bool isEditing)
{
    return isEditing ? kEditTexts : kAddTexts;
}
} // namespace

// Members are initialised in the order of their declaration. isEditing comes before actionButton
// there, so the mode is settled before the button and addLabels choose their texts.
ZOR_SampleToFactoryDialog::ZOR_SampleToFactoryDialog(ZOR_EditorInterface& owner)
    : editor(owner), isEditing(owner.getLevelManager().hasSample()), actionButton(textsFor(isEditing).action)
{
    setSize(zor::kDesignWidth, zor::kDesignHeight);

    // The row is what a save changes, and it may be newer than the sample's own copy.
    const auto sample = editor.getLevelManager().getCurrentSample();
    // Without a sample, an empty record stands in: the name field starts empty and the tag box
    // falls back to its first entry.
    const auto record = sample != nullptr ? editor.getSampleManager().findSampleByUuid(sample->getDescriptor().uuid)
                                          : ZOR_SampleDescriptor{.name = {}, .primaryTag = {}};
    addLabels();
    addTagBox(record.primaryTag);
    nameEditor.setText(record.name);
    zor::place(*this, nameEditor, {70, 270, 260, 30});
    addButtons();

    // Up to here the positions count from the box's corner. The name field at (70, 270) ends up at
    // (350, 425). A child added after this loop would miss the shift.
    for (auto* child : getChildren())
        child->setTopLeftPosition(child->getPosition() + kBox.getPosition());
}

void ZOR_SampleToFactoryDialog::addLabels()
{
    const auto add = [this](juce::Label& label, const char* text, juce::Rectangle<int> bounds,
                            juce::Colour colour = kColourAccentYellow,
                            juce::Justification where = juce::Justification::centredTop)
    {
        label.setText(text, juce::dontSendNotification);
        label.setColour(juce::Label::textColourId, colour);
        label.setJustificationType(where);
        zor::place(*this, label, bounds);
    };

    const auto& texts = textsFor(isEditing);
    add(titleLabel, texts.title, {0, 20, 400, 20}, kColourTextDim, juce::Justification::centred);
    add(instructionsLabel, texts.instructions, {10, 40, 380, 120}, kColourTextDim, juce::Justification::centredLeft);
    add(tagCaption, texts.tagCaption, {0, 160, 400, 20});
    add(nameCaption, texts.nameCaption, {0, 240, 400, 20});
    add(outcomeLabel, "", {0, 220, 400, 20});
    // Shares its space with the name caption and field, so it stays hidden until showSuccess has
    // removed those.
    add(resultLabel, "", {0, 240, 400, 80});
    resultLabel.setVisible(false);
}

void ZOR_SampleToFactoryDialog::addTagBox(const juce::String& currentTag)
{
    auto tags = editor.getLevelManager().getTagNames();
    // Only strings of length zero go; those made of spaces stay. This has to happen before the
    // list is added, so that an index in tags is also the index in the box.
    tags.removeEmptyStrings(false);
    // Item ids start at 1 because the combo box uses 0 for "nothing selected".
    tagBox.addItemList(tags, 1);
    // An unknown or empty tag gives -1, which becomes 0 and selects the first entry. Saving
    // without touching the box then files the sample under that tag.
    tagBox.setSelectedItemIndex(std::max(0, tags.indexOf(currentTag)), juce::dontSendNotification);

    zor::place(*this, tagBox, {70, 190, 260, 30});
}

void ZOR_SampleToFactoryDialog::addButtons()
{
    actionButton.setColours(kColourAccentYellow, kColourAccentYellow, juce::Colours::black);
    actionButton.onClick = [this] { save(); };
    zor::place(*this, actionButton, {70, 320, 120, 30});

    deleteButton.onClick = [this] { deleteSample(); };
    zor::place(*this, deleteButton, 240, 327);
}

void ZOR_SampleToFactoryDialog::paint(juce::Graphics& g)
{
    g.fillAll(kColourVeil);
    g.setColour(kColourPanel);
    g.fillRoundedRectangle(kBox.toFloat(), 4.0f);
}

void ZOR_SampleToFactoryDialog::mouseDown(const juce::MouseEvent& event)
{
    // Constraining moves a point only if it lies outside the box: (100, 200) becomes (280, 200),
    // differs and hides the panel, while (300, 200) stays as it is and does nothing.
    if (kBox.getConstrainedPoint(event.getPosition()) != event.getPosition())
        sendActionMessage(zor::command::kHidePanel);
}

void ZOR_SampleToFactoryDialog::save()
{
    const auto sample = editor.getLevelManager().getCurrentSample();
    if (sample == nullptr)
        return;

    auto& samples = editor.getSampleManager();
    const auto uuid = sample->getDescriptor().uuid;
    // On failure the fields keep their contents, so the user can correct them and press the button
    // again.
    if (const auto filed = samples.fileSample(uuid, tagBox.getText(), nameEditor.getText()); filed.failed())
        return showProblem(filed.getErrorMessage());

    // Reads the row back after filing, so that the loaded sample carries what the library now
    // holds and not its earlier descriptor.
    sample->setDescriptor(samples.findSampleByUuid(uuid));
    showSuccess();
}

void ZOR_SampleToFactoryDialog::deleteSample()
{
    const auto sample = editor.getLevelManager().getCurrentSample();
    if (sample == nullptr)
        return;

    if (editor.getSampleManager().deleteSample(sample->getDescriptor(), true).failed())
        return showProblem("The sample couldn't be deleted.");

    // The sampler lets go of the sample only after the library has deleted it; after a failed
    // deletion it stays loaded.
    editor.getLevelManager().clearSample(true);
    sendActionMessage(zor::command::kHidePanel);
}

void ZOR_SampleToFactoryDialog::showSuccess()
{
    // Hidden controls keep their values, so the message below can still read the name and the tag
    // from them. The form stays open until a click outside the box.
    for (auto* control : std::initializer_list<juce::Component*>{&tagCaption, &tagBox, &nameCaption, &nameEditor,
                                                                 &actionButton, &deleteButton})
        control->setVisible(false);

    // Sets the colour again because an earlier failed attempt may have left the label red.
    outcomeLabel.setColour(juce::Label::textColourId, kColourAccentYellow);
    outcomeLabel.setText("Success!", juce::dontSendNotification);
    resultLabel.setText("Your sample is now showing up as \"" + nameEditor.getText() + "\" under\nthe tag \"" +
                            tagBox.getText() + "\" in the samples menu.",
                        juce::dontSendNotification);
    resultLabel.setVisible(true);
}

void ZOR_SampleToFactoryDialog::showProblem(const juce::String& text)
{
    outcomeLabel.setColour(juce::Label::textColourId, kColourAlertRed);
    outcomeLabel.setText(text, juce::dontSendNotification);
}
