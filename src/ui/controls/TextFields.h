#pragma once

#include "ui/controls/MenuClick.h"
#include "ui/controls/Text.h"

namespace zor
{
/** A line of text to edit, whose Cut/Copy/Paste menu opens at the zoom of the window around it, on a right click or
    a control-click. The framework's own opens at the size of an unzoomed window, and only on a right click: it
    takes a control-click for a click that moves the caret. */
class TextField : public juce::TextEditor
{
public:
    using TextEditor::TextEditor;

    void mouseDown(const juce::MouseEvent& event) override
    {
        if (!isPopupMenuEnabled() || !isMenuClick(event.mods))
            return TextEditor::mouseDown(event);

        juce::PopupMenu menu;
        menu.setLookAndFeel(&getLookAndFeel());
        addPopupMenuItems(menu, &event);
        menu.showMenuAsync(juce::PopupMenu::Options().withTargetComponent(this).withMousePosition(),
                           [field = SafePointer<TextField>(this)](int item)
                           {
                               if (field != nullptr && item != 0)
                                   field->performPopupMenuAction(item);
                           });
    }

    void mouseDrag(const juce::MouseEvent& event) override
    {
        if (!isPopupMenuEnabled() || !isMenuClick(event.mods))
            TextEditor::mouseDrag(event);
    }

    void mouseUp(const juce::MouseEvent& event) override
    {
        if (!isPopupMenuEnabled() || !isMenuClick(event.mods))
            TextEditor::mouseUp(event);
    }
};

/** A label in a size of its own. The common look-and-feel sets every other label in the standard font. Edited, it
    is a `TextField`. */
class SizedLabel : public juce::Label
{
public:
    SizedLabel(const juce::String& name, float fontHeight) : Label(name)
    {
        setLookAndFeel(look);
        setFont(LookAndFeel_ZOR::getTextFont(fontHeight));
    }

    ~SizedLabel() override { setLookAndFeel(nullptr); }

protected:
    /** As the framework makes its editor, but of the class above. */
    juce::TextEditor* createEditorComponent() override
    {
        auto* field = new TextField(getName());
        field->applyFontToAllText(getLookAndFeel().getLabelFont(*this));
        copyAllExplicitColoursTo(*field);
        for (const auto& [from, to] : {std::pair(textWhenEditingColourId, juce::TextEditor::textColourId),
                                       std::pair(backgroundWhenEditingColourId, juce::TextEditor::backgroundColourId),
                                       std::pair(outlineWhenEditingColourId, juce::TextEditor::focusedOutlineColourId)})
            if (isColourSpecified(from) || getLookAndFeel().isColourSpecified(from))
                field->setColour(to, findColour(from));
        return field;
    }

private:
    struct KeepsLabelFont : LookAndFeel_ZOR
    {
        juce::Font getLabelFont(juce::Label& label) override { return label.getFont(); }
    };

    juce::SharedResourcePointer<KeepsLabelFont> look;
};

/** The outlined line of a dialog in which a preset, a bank or a sample is named. */
class NameField : public TextField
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
        TextField::paintOverChildren(g);
        if (isEmpty())
            drawCaption(g, hint, getLocalBounds().withTrimmedLeft(2 * kIndent), juce::Colours::white,
                        juce::Justification::centredLeft);
    }

    const juce::String hint;
};
} // namespace zor
