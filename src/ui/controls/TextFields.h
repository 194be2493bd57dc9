#pragma once

#include "ui/controls/Text.h"

namespace zor
{
/** A label in a size of its own. The common look-and-feel sets every other label in the standard font. */
class SizedLabel : public juce::Label
{
public:
    SizedLabel(const juce::String& name, float fontHeight) : Label(name)
    {
        setLookAndFeel(look);
        setFont(LookAndFeel_ZOR::getTextFont(fontHeight));
    }

    ~SizedLabel() override { setLookAndFeel(nullptr); }

private:
    struct KeepsLabelFont : LookAndFeel_ZOR
    {
        juce::Font getLabelFont(juce::Label& label) override { return label.getFont(); }
    };

    juce::SharedResourcePointer<KeepsLabelFont> look;
};

/** The outlined line of a dialog in which a preset, a bank or a sample is named. */
class NameField : public juce::TextEditor
{
public:
    /** Unlike the framework's own hint, this one stays while the empty field has the focus. */
    explicit NameField(juce::String hintWhileEmpty = {}) : hint(std::move(hintWhileEmpty))
    {
        setFont(LookAndFeel_ZOR::getTextFont14());
        setJustification(juce::Justification::centredLeft);
        setIndents(kIndent, 0);
        setColour(backgroundColourId, juce::Colours::transparentBlack);
        setColour(focusedOutlineColourId, kColourOutline.withAlpha(0.5f));
        onTextChange = [this] { repaint(); };
    }

private:
    static constexpr int kIndent = 4;

    void paintOverChildren(juce::Graphics& g) override
    {
        TextEditor::paintOverChildren(g);
        if (isEmpty())
            drawCaption(g, hint, getLocalBounds().withTrimmedLeft(2 * kIndent), juce::Colours::white,
                        juce::Justification::centredLeft);
    }

    const juce::String hint;
};
} // namespace zor
