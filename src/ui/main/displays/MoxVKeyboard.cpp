/*
 * Draws one octave picture three times and puts two marks on it for the sounding note. The note
 * splits into an octave, which selects an entry of kOctaveX, and a pitch class, which selects a
 * position within the picture. refresh polls the note and repaints when it changes.
 */
#include "ui/main/displays/MoxVKeyboard.h"

#include "analysis/Notes.h"
#include "dsp/KeyboardFollow.h"
#include "interfaces/LevelManagerInterface.h"
#include "ui/controls/Palette.h"

namespace
{
constexpr int kPeriodMs = 50;
constexpr int kLowestNote = 24;
// Three octaves from 24 end at 59; the 3 has to match the number of entries in kOctaveX.
constexpr int kHighestNote = kLowestNote + 3 * zor::kSemitonesPerOctave - 1;
constexpr float kHighestMarkNudge = -1.0f; // the top B's mark stands a pixel left of the others' pattern
constexpr std::array kOctaveX{0, 140, 252};
constexpr float kMarkSize = 8.0f;
constexpr float kStackedMarkLift = 10.0f;
const juce::Colour kColourKeys{0xff545454};

constexpr float kWhite = 56.0f;
constexpr float kBlack = 28.5f;
// Top left corners, not centres, in the coordinates of one octave picture and indexed by pitch
// class.
constexpr std::array<juce::Point<float>, zor::kSemitonesPerOctave> kMarkPositions{{{5, kWhite},
                                                                                   {12, kBlack},
                                                                                   {21, kWhite},
                                                                                   {28, kBlack},
                                                                                   {37, kWhite},
                                                                                   {53, kWhite},
                                                                                   {60, kBlack},
                                                                                   {69, kWhite},
                                                                                   {76, kBlack},
                                                                                   {85, kWhite},
                                                                                   {92, kBlack},
                                                                                   {101, kWhite}}};
} // namespace

ZOR_MoxVKeyboard::ZOR_MoxVKeyboard(ZOR_EditorInterface& editor)
    : LiveDisplay(*this, kPeriodMs),
      keyboard(dynamic_cast<ZOR_KeyboardFollow&>(*editor.getLevelManager().getModule(Module::keyboardFollow))),
      currentNote(keyboard.getSoundingNote())
{
    setSize(kOctaveX.back() + octaveKeys.getWidth(), octaveKeys.getHeight());
}

bool ZOR_MoxVKeyboard::refresh()
{
    if (!zor::update(currentNote, keyboard.getSoundingNote()))
        return false;
    repaint();
    return true;
}

void ZOR_MoxVKeyboard::paint(juce::Graphics& g)
{
    for (const int x : kOctaveX)
        octaveKeys.drawAt(g, {x, 0}, kColourKeys);

    const auto octave = static_cast<size_t>((currentNote - kLowestNote) / zor::kSemitonesPerOctave);
    // Both tests are needed. Note 23 divides to 0, because integer division rounds towards zero,
    // and would pass for the lowest octave; note 60 gives 3, past the end. The keys then stay
    // unmarked.
    if (currentNote < kLowestNote || octave >= kOctaveX.size())
        return;

    const auto mark =
        juce::Rectangle(kMarkSize, kMarkSize) + kMarkPositions[static_cast<size_t>(zor::pitchClassOf(currentNote))];
    g.setColour(kColourVMoxViolet);
    // Without an octave offset this mark lands in the lowest octave. For note 45 it stands at x
    // 85, and the yellow one at 225.
    g.fillEllipse(mark);
    g.setColour(kColourAccentYellow);
    const float nudge = currentNote == kHighestNote ? kHighestMarkNudge : 0.0f;
    // In the lowest octave the two marks would coincide, so the second is lifted clear of the
    // first.
    g.fillEllipse(
        mark.translated(static_cast<float>(kOctaveX[octave]) + nudge, octave == 0 ? -kStackedMarkLift : 0.0f));
}
