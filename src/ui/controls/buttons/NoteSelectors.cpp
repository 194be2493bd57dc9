/*
 * Builds radio groups of round buttons and turns clicks into a selected index. The two
 * constructors place their buttons through addButton(), and the order of those calls fixes each
 * index. A click reaches onSelect, which carries no index, so the receiver asks
 * getSelectedIndex(); in the other direction show() sets the state from outside without calling
 * back. Selected and marked are separate: the first fills the disc, the second colours the ring.
 */
#include "ui/controls/buttons/NoteSelectors.h"

#include "analysis/Notes.h"
#include "ui/controls/Text.h"

namespace
{
constexpr int kButtonSize = 20;
constexpr int kButtonPitch = 25;
constexpr int kNaturalsY = 24;
constexpr int kSelectorWidth = 200;
constexpr int kRadioGroupId = 1;
constexpr zor::Glow kGlowRing{0.24f, 0.48f};

// Left edges, in the order of zor::kPitchClassNames. Naturals are 25 apart and sharps sit about
// halfway; the step from 50 to 75 has no sharp between.
constexpr std::array<int, zor::kSemitonesPerOctave> kKeyX{0, 12, 25, 37, 50, 75, 87, 100, 112, 125, 137, 150};

/** Letters without an ascender are lifted, so that they look centred in their circle. */
int getLift(const juce::String& letter)
{
    return letter == "g" ? 2 : letter.containsAnyOf("cea") ? 1 : 0;
}
} // namespace

void ZOR_PitchSelectorButton::setMarked(bool shouldBeMarked)
{
    marked = shouldBeMarked;
    repaint();
}

void ZOR_PitchSelectorButton::paintButton(juce::Graphics& g, bool isHovered, bool isPressed)
{
    auto area = getLocalBounds();
    auto ink = juce::Colours::black;
    if (getToggleState())
    {
        g.setColour(kGlowFrame.brighten(kColourSamplerOrange, isHovered, isPressed));
        g.fillEllipse(area.toFloat());
    }
    else
    {
        ink = kGlowRing.brighten(marked ? kColourSamplerOrange : kColourTextDim, isHovered, isPressed);
        g.setColour(ink);
        g.drawEllipse(area.toFloat().reduced(0.5f), 1.0f);
    }

    const auto letter = getButtonText().removeCharacters("#");
    if (letter != getButtonText())
    {
        zor::drawCaption(g, "#", area.translated(11, 4), ink, juce::Justification::topLeft,
                         LookAndFeel_ZOR::getTextFont(7.0f));
        // The narrower area moves the centred letter 1.5 pixels left, away from the sharp sign,
        // which was placed in the full circle first.
        area.removeFromRight(3);
    }
    zor::drawCaption(g, letter, area.translated(0, -getLift(letter)), ink, juce::Justification::centred);
}

namespace zor
{
void NoteSelector::addButton(const juce::String& name, juce::Point<int> position)
{
    auto* button = buttons.add(std::make_unique<ZOR_PitchSelectorButton>(name));
    button->setBounds(position.x, position.y, kButtonSize, kButtonSize);
    button->setRadioGroupId(kRadioGroupId);
    button->onClick = [this, button]
    {
        // Switching one radio button on makes JUCE send a click from the one it switches off as
        // well; the state test drops that one.
        if (button->getToggleState() && onSelect)
            onSelect();
    };
    addAndMakeVisible(button);
}

int NoteSelector::getSelectedIndex() const
{
    for (int index = 0; index < buttons.size(); ++index)
        if (buttons[index]->getToggleState())
            return index;
    return 0;
}

void NoteSelector::show(int selectedIndex, int markedIndex)
{
    for (int index = 0; index < buttons.size(); ++index)
    {
        // Each button is set explicitly, so -1 clears them all; leaving it to the radio group
        // would keep the old one on.
        buttons[index]->setToggleState(index == selectedIndex, juce::dontSendNotification);
        buttons[index]->setMarked(index == markedIndex);
    }
}
} // namespace zor

ZOR_PitchSelectorComponent::ZOR_PitchSelectorComponent(ZOR_EditorInterface& editor)
    : NoteSelector(editor, Help::rootNote)
{
    for (size_t key = 0; key < kKeyX.size(); ++key)
    {
        const juce::String name = zor::kPitchClassNames[key];
        addButton(name, {kKeyX[key], name.endsWithChar('#') ? 0 : kNaturalsY});
    }
    setSize(kSelectorWidth, kNaturalsY + kButtonSize);
}

ZOR_OctaveSelectorComponent::ZOR_OctaveSelectorComponent(ZOR_EditorInterface& editor)
    : NoteSelector(editor, Help::rootOctave)
{
    for (int octave = 0; octave < kNumOctaves; ++octave)
        addButton(juce::String(octave), {kButtonPitch * octave, 0});
    setSize(kSelectorWidth, kButtonSize);
}
