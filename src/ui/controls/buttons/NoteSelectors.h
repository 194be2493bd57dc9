#pragma once

#include "ui/controls/HoverHelp.h"

/** A round button with a note's or an octave's name: a disc while on, a ring while off. */
class ZOR_PitchSelectorButton : public juce::ToggleButton
{
public:
    explicit ZOR_PitchSelectorButton(const juce::String& name) : ToggleButton(name) {}

    /** A marked button keeps its colour while it is off. */
    void setMarked(bool shouldBeMarked);
    bool isMarked() const { return marked; }

private:
    void paintButton(juce::Graphics& g, bool isHovered, bool isPressed) override;

    bool marked = false;
};

namespace zor
{
/** A radio group of round buttons, numbered from 0. */
class NoteSelector : public juce::Component, public HoverHelp
{
public:
    /** Called after each click, also one on the button that was on already. */
    std::function<void()> onSelect;

    /** 0 when no button is on. */
    int getSelectedIndex() const;

    /** Switches one button on and marks one, without notification. An index that no button has stands for none. */
    void show(int selectedIndex, int markedIndex);

protected:
    NoteSelector(ZOR_EditorInterface& editor, Help tip) : HoverHelp(*this, &editor, tip) {}

    void addButton(const juce::String& name, juce::Point<int> position);

private:
    juce::OwnedArray<ZOR_PitchSelectorButton> buttons;
};
} // namespace zor

/** The twelve notes, laid out like the keys of an octave. */
class ZOR_PitchSelectorComponent : public zor::NoteSelector
{
public:
    explicit ZOR_PitchSelectorComponent(ZOR_EditorInterface& editor);
};

/** The octaves 0 to 6, in a row. */
class ZOR_OctaveSelectorComponent : public zor::NoteSelector
{
public:
    static constexpr int kNumOctaves = 7;

    explicit ZOR_OctaveSelectorComponent(ZOR_EditorInterface& editor);
};
