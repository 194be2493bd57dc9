#pragma once

#include "ui/controls/LookAndFeel.h"

/** A preset's name in its row: larger than every other label, and edited in place. */
class ZOR_PresetListBoxLabel : public juce::Label
{
public:
    ZOR_PresetListBoxLabel() : Label("PresetTitle")
    {
        setLookAndFeel(look);
        setMinimumHorizontalScale(1.0f);
        setInterceptsMouseClicks(false, true);
    }

    ~ZOR_PresetListBoxLabel() override { setLookAndFeel(nullptr); }

private:
    struct PresetListBoxLookAndFeel_ZOR : LookAndFeel_ZOR
    {
        juce::Font getLabelFont(juce::Label&) override { return getTextFont20(); }
    };

    /** The framework's indents would push the text out of a field that is only as high as its font. */
    void editorShown(juce::TextEditor* field) override
    {
        field->setBorder({});
        field->setIndents(getBorderSize().getLeft(), 0);
    }

    juce::SharedResourcePointer<PresetListBoxLookAndFeel_ZOR> look;
};
