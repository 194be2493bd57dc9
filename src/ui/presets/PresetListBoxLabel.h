#pragma once

#include "ui/controls/TextFields.h"
#include "ui/presets/PresetListBox.h"

/** A preset's name in its row: larger than every other label, and edited in place. */
class ZOR_PresetListBoxLabel : public zor::SizedLabel
{
public:
    ZOR_PresetListBoxLabel() : SizedLabel("PresetTitle", 20.0f)
    {
        setMinimumHorizontalScale(1.0f);
        setInterceptsMouseClicks(false, true);
    }

private:
    /** A press beside the field commits the name, as loss of focus does. */
    void inputAttemptWhenModal() override
    {
        const auto commit = [this] { Label::inputAttemptWhenModal(); };
        if (auto* list = findParentComponentOfClass<ZOR_PresetListBox>())
            list->commitNameByPress(commit);
        else
            commit();
    }

    /** The framework's indents would push the text out of a field that is only as high as its font. */
    void editorShown(juce::TextEditor* field) override
    {
        field->setBorder({});
        field->setIndents(getBorderSize().getLeft(), 0);
    }
};
