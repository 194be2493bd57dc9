#pragma once

#include "ui/controls/TextFields.h"

namespace zor::browser
{
/** The search line of the browser, over a field whose left end the panel fills with a magnifier. The text begins
    right of the magnifier, and a text too long for the line scrolls out of sight before it reaches it. */
class SearchBox final : public TextField
{
public:
    /** The text begins at `textLeft`, and nothing of it shows left of `clearLeft`. */
    SearchBox(int clearLeft, int textLeft) : TextField("Search")
    {
        setBorder({0, clearLeft, 0, 0});
        setIndents(textLeft - clearLeft, 0);
    }

    /** Shown while the line is empty and has not the keys. */
    void setHint(const juce::String& text, juce::Colour colour)
    {
        hint = text;
        hintColour = colour;
        repaint();
    }

private:
    // The framework's own hint keeps to the indent alone, and would begin on the magnifier.
    void paintOverChildren(juce::Graphics& g) override
    {
        if (isEmpty() && !hasKeyboardFocus(false))
        {
            g.setColour(hintColour);
            g.setFont(getFont());
            g.drawText(hint, getLocalBounds().withTrimmedLeft(getBorder().getLeft() + getLeftIndent()),
                       getJustificationType(), true);
        }
        getLookAndFeel().drawTextEditorOutline(g, getWidth(), getHeight(), *this);
    }

    juce::String hint;
    juce::Colour hintColour;
};
} // namespace zor::browser
