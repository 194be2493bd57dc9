/*
 * Arranges the glide controls in a fixed 100 by 220 pop-up. The controls are bound to their
 * parameters when constructed, so beyond layout the window only draws the caption of the tuning
 * slider. The curve box and the curve display share one parameter, which is how turning the box
 * redraws the curve.
 */
#include "ui/main/foot/LegatoWindow.h"

#include "processor/AudioProcessor.h"
#include "ui/controls/Placement.h"
#include "ui/controls/Text.h"

ZOR_LegatoWindow::ZOR_LegatoWindow(ZOR_EditorInterface& editor)
    : tuningSlider(editor, Param::globalTune, Help::globalTune),
      curveBox(editor, Param::glideCurve, "curve", kColourAccentYellow, NumberLayout::medium),
      curveDisplay(editor),
      timeList(editor, Param::glide, {"instant", "1/64", "1/32", "1/16", "1/8", "1/4", "1/2", "full bar"}),
      legatoButton(editor, Param::legatoOn, kColourAccentYellow, zor::Icon(ArtworkData::keys_svg), "legato",
                   ZOR_ImageParameterButton::Layout::framed),
      bendBox(editor, Param::bendRange, "bend", Setting::pitchBendRange, kColourAccentYellow, NumberLayout::medium),
      bpmBox(editor, Param::bpm, "bpm", kColourAccentYellow, NumberLayout::medium)
{
    setSize(100, 220);

    tuningSlider.bipolar = true;
    tuningSlider.setBubblePlacement(juce::BubbleComponent::above);

    zor::place(*this, tuningSlider, {0, 18, 100, 8});
    zor::place(*this, curveBox, 0, 42);
    zor::place(*this, curveDisplay, {50, 42, 50, 40});
    timeLabel.setJustificationType(juce::Justification::topLeft);
    timeLabel.setColour(juce::Label::textColourId, kColourTextDim);
    // Removes the label's default inset, so its text starts at the same left edge as the list
    // below.
    timeLabel.setBorderSize({});
    zor::place(*this, timeLabel, {0, 90, 40, 20});
    zor::place(*this, timeList, {0, 110, 80, 20});
    // Holding the focus, the list would take the Return that chose an item from it as a call to open again.
    timeList.setWantsKeyboardFocus(false);
    zor::place(*this, legatoButton, {0, 140, 80, 20});
    zor::place(*this, bendBox, 0, 170);
    zor::place(*this, bpmBox, 50, 170);
    // Only the standalone program has no host to give a tempo. In a plug-in the box exists but
    // stays hidden, and the bend box keeps its place.
    bpmBox.setVisible(editor.getProcessor().wrapperType == juce::AudioProcessor::wrapperType_Standalone);
}

void ZOR_LegatoWindow::paint(juce::Graphics& g)
{
    zor::drawCaption(g, "global tuning", {70, 10}, kColourText); // the text hangs below the low box
}
