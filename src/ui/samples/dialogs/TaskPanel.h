#pragma once

#include "ui/samples/dialogs/ImportFolderView.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace zor
{
/** A pill, either filled or outlined. */
class BoxButton final : public juce::Button
{
public:
    explicit BoxButton(const juce::String& name, bool isFilled = false);
    int getPreferredWidth() const;

private:
    void paintButton(juce::Graphics& g, bool isHovered, bool isPressed) override;

    const bool filled;
};

/** The panel of a box that follows a long job: its title, its lines, a bar for how far the job has got when it says,
    and a row of buttons at its foot, the first of them rightmost. */
class TaskPanel
{
public:
    /** Centres the panel in `area`. `extraHeight` is for a row of the box's own above the foot. */
    void layOut(const ImportFolderView& view, juce::Rectangle<int> area, int extraHeight = 0);

    /** Places the visible ones in the foot row. */
    void placeButtons(std::initializer_list<BoxButton*> buttons) const;

    /** The row just above the foot, `extraHeight` high. */
    juce::Rectangle<int> getExtraRow(int extraHeight) const;

    juce::Rectangle<int> getBounds() const { return bounds; }

    void paint(juce::Graphics& g, const ImportFolderView& view) const;

    static constexpr int kButtonHeight = 26;
    static constexpr int kButtonGap = 8;

private:
    juce::Rectangle<int> bounds;
    juce::TextLayout body;
};
} // namespace zor
