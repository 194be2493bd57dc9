#pragma once

#include "params/ParameterBinding.h"
#include "ui/controls/FadingComponent.h"
#include "ui/controls/HoverHelp.h"
#include "ui/controls/looks/ComboBoxLooks.h"

// In each of these, choice i stands for the real value i. A value without a choice writes nothing back.

/** A drop-down list that is drawn by its look-and-feel. */
class ZOR_ParameterComboBox : public juce::ComboBox, public zor::HoverHelp
{
public:
    ZOR_ParameterComboBox(ZOR_EditorInterface& editor, Param index, Help tip = Help::none);

    /** Call it once the items, with the ids 1, 2, 3 and so on, have been added. */
    void showCurrentValue() { binding.sendCurrentValue(); }

private:
    zor::ParameterBinding binding;
};

/** A drop-down list that paints itself and dims with its module. It brings its own look-and-feel. */
class ZOR_FadingParameterComboBox : public ZOR_ParameterComboBox, public ZOR_FadingComponent
{
public:
    ZOR_FadingParameterComboBox(ZOR_EditorInterface& editor, Param index, const juce::StringArray& items,
                                Help tip = Help::none);
    ~ZOR_FadingParameterComboBox() override { setLookAndFeel(nullptr); }

private:
    void paint(juce::Graphics& g) override;
    void fadeChanged() override { repaint(); }

    ZOR_FadingComboboxLnf look;
    zor::Icon arrow{ArtworkData::combo_arrow_svg};
};

/** Makes a radio group of buttons that its owner places. It takes their `onClick`, and must not outlive them. */
class ZOR_ParameterGroupControl
{
public:
    ZOR_ParameterGroupControl(ZOR_EditorInterface& editor, Param index);

    /** Once for each choice, in the order of the values. */
    void addButton(juce::Button& button);

private:
    void select(int choice);

    juce::Array<juce::Button*> buttons;
    zor::ParameterBinding binding;
};
