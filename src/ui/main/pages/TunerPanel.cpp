/*
 * Shows the sample's root note and octave beside the detected ones, and lets the user choose the
 * root. A choice goes straight to the engine. News of a sample or a preset comes back as a
 * message, which may arrive off the message thread, so it only schedules a refresh that then reads
 * everything anew from the engine.
 */
#include "ui/main/pages/TunerPanel.h"

#include "analysis/Notes.h"
#include "presets/PresetManager.h"
#include "ui/controls/Placement.h"
#include "ui/controls/Text.h"

namespace
{
// Passed for both the selected and the detected mark when there is no sample to show.
constexpr int kNoButton = -1;

// Octaves outside the row of buttons go to the nearest end: octave -1 gives button 0, and octave
// kNumOctaves gives the last button.
int getOctaveButton(int note)
{
    return std::clamp(zor::octaveOf(note), 0, ZOR_OctaveSelectorComponent::kNumOctaves - 1);
}
} // namespace

ZOR_TunerPanel::ZOR_TunerPanel(ZOR_EditorInterface& editor)
    : engine(editor.getLevelManager()),
      noteSelector(editor),
      octaveSelector(editor),
      fineTuneSlider(editor, Param::samplerPitch, Help::samplerTune),
      impactBox(editor, Param::samplerLimiterThreshold, "impact", kColourSamplerOrange, NumberLayout::small,
                Help::samplerImpact),
      delayBox(editor, Param::triggerDelay, "delay", kColourSamplerOrange, NumberLayout::small, Help::samplerDelay),
      loCutBox(editor, Param::samplerEqLowCut, "lo-cut", kColourSamplerOrange, NumberLayout::small,
               Help::samplerLowCut),
      hiCutBox(editor, Param::samplerEqHighCut, "hi-cut", kColourSamplerOrange, NumberLayout::small,
               Help::samplerHighCut),
      sampleChanges(engine, *this, Delivery::synchronous),
      presetChanges(editor.getPresetManager(), *this, Delivery::asynchronous)
{
    setSize(420, 170);
    zor::place(*this, noteSelector, 20, 45);
    zor::place(*this, octaveSelector, 20, 130);
    zor::place(*this, fineTuneSlider, {260, 40, 130, 8});
    zor::place(*this, impactBox, 260, 60);
    zor::place(*this, delayBox, 340, 60);
    zor::place(*this, loCutBox, 260, 105);
    zor::place(*this, hiCutBox, 340, 105);

    fineTuneSlider.barColour = kColourSamplerOrange;
    fineTuneSlider.bipolar = true;
    // Both selectors share one handler, because the engine takes note and octave together: a click
    // on either sends the pair.
    noteSelector.onSelect = octaveSelector.onSelect = [this]
    { engine.setRootNote(noteSelector.getSelectedIndex(), octaveSelector.getSelectedIndex()); };
    // No message announces a sample that was there before the panel, so the first state is read
    // here.
    refreshTuner();
}

void ZOR_TunerPanel::messageReceived(const ZOR_Message& message)
{
    using enum MessageType;
    // Components may not be touched from another thread. The async update moves the work to the
    // message thread, and several messages that come before it runs lead to one refresh.
    if (message.type == sampleAssigned || message.type == sampleCleared || message.type == presetLoaded)
        triggerAsyncUpdate();
}

void ZOR_TunerPanel::refreshTuner()
{
    if (!engine.hasSample())
    {
        noteSelector.show(kNoButton, kNoButton);
        octaveSelector.show(kNoButton, kNoButton);
        return;
    }

    // A negative root is shown as note 0, so that the pitch class and octave are taken from a
    // valid note.
    const int root = std::max(engine.getRootMidiNote(), 0);
    const int detected = zor::nearestNote(engine.getCurrentSamplePitch());
    noteSelector.show(zor::pitchClassOf(root), zor::pitchClassOf(detected));
    octaveSelector.show(getOctaveButton(root), getOctaveButton(detected));
}

void ZOR_TunerPanel::paint(juce::Graphics& g)
{
    zor::drawCaption(g, "root note", {20, 20, 80, 14}, kColourText);
    zor::drawCaption(g, "root octave", {20, 105, 80, 14}, kColourText);
    zor::drawCaption(g, "fine tune", {260, 20, 80, 14}, kColourText);
}
