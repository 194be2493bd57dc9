#pragma once

#include "ui/controls/TextFields.h"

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
    /** The framework's indents would push the text out of a field that is only as high as its font. */
    void editorShown(juce::TextEditor* field) override
    {
        field->setBorder({});
        field->setIndents(getBorderSize().getLeft(), 0);
    }
};
