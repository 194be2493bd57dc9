/*
 * Lets a drop-down list or a group of buttons pick a parameter's value, where the choices count
 * from 0. A user's pick is written through the binding, and the binding's callback shows the value
 * that the parameter has. Showing it sends no notification, so a value that arrives is not written
 * back.
 */
#include "ui/controls/bound/ChoiceControls.h"

#include "ui/controls/Text.h"

namespace
{
// JUCE tells radio groups apart by parent component and id. Since the id is shared, the buttons of
// two groups need different parents.
constexpr int kRadioGroupId = 1321;
} // namespace

ZOR_ParameterComboBox::ZOR_ParameterComboBox(ZOR_EditorInterface& editor, Param index, Help tip)
    : HoverHelp(*this, &editor, tip),
      binding(editor.getParameterManager(), index,
              [this](auto value)
              {
                  // Id 0 means "nothing selected" in JUCE, hence the shift by one: value 2 selects
                  // id 3.
                  setSelectedId(static_cast<int>(value.real) + 1, juce::dontSendNotification);
                  repaint();
              })
{
    setTitle(binding.parameter.info.longName);
    onChange = [this]
    {
        // Without a selection the id is 0, which would be written as -1.
        if (getSelectedId() > 0)
            binding.setRealValue(static_cast<float>(getSelectedId() - 1));
    };
}

ZOR_FadingParameterComboBox::ZOR_FadingParameterComboBox(ZOR_EditorInterface& editor, Param index,
                                                         const juce::StringArray& items, Help tip)
    : ZOR_ParameterComboBox(editor, index, tip)
{
    setLookAndFeel(&look);
    addItemList(items, 1);
    showCurrentValue();
}

void ZOR_FadingParameterComboBox::paint(juce::Graphics& g)
{
    g.setColour(getFrameColour(isMouseOverOrDragging(), isMouseButtonDown()));
    g.drawRect(getLocalBounds());

    auto area = getLocalBounds().withTrimmedLeft(8).withTrimmedRight(6);
    arrow.drawAligned(g, area.removeFromRight(arrow.getWidth()), juce::Justification::centred,
                      fadedOut(kColourOutline));
    zor::drawCaption(g, getText(), area, faded(kColourAccentYellow), juce::Justification::left);
}

ZOR_ParameterGroupControl::ZOR_ParameterGroupControl(ZOR_EditorInterface& editor, Param index)
    : binding(editor.getParameterManager(), index, [this](auto value) { select(static_cast<int>(value.real)); })
{
}

void ZOR_ParameterGroupControl::addButton(juce::Button& button)
{
    button.setRadioGroupId(kRadioGroupId, juce::dontSendNotification);
    // `choice` is the count before this button is added, so the first button writes 0 and the
    // second 1.
    button.onClick = [this, &button, choice = buttons.size()]
    {
        if (button.getToggleState()) // the button that the group switches off reports a click as well
            binding.setRealValue(static_cast<float>(choice));
    };
    buttons.add(&button);
    // Sent again for each button, since the one for the current value may only now be in the list.
    binding.sendCurrentValue();
}

void ZOR_ParameterGroupControl::select(int choice)
{
    // `juce::Array` gives null for an index out of range, so a value without a button changes
    // nothing.
    if (auto* button = buttons[choice])
        button->setToggleState(true, juce::dontSendNotification);
}
