#include "ui/main/foot/LegatoWindow.h"

#include "processor/AudioProcessor.h"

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
    timeList.setColour(juce::ComboBox::backgroundColourId, juce::Colours::transparentBlack);
    timeList.setColour(juce::ComboBox::textColourId, kColourAccentYellow);

    tuningSlider.setBounds(0, 18, 100, 8);
    curveBox.setTopLeftPosition(0, 42);
    curveDisplay.setBounds(50, 42, 50, 40);
    timeList.setBounds(0, 110, 80, 20);
    legatoButton.setBounds(0, 140, 80, 20);
    bendBox.setTopLeftPosition(0, 170);
    bpmBox.setTopLeftPosition(50, 170);

    for (auto* child : std::initializer_list<juce::Component*>{&tuningSlider, &curveBox, &curveDisplay, &timeList,
                                                               &legatoButton, &bendBox, &bpmBox})
        addAndMakeVisible(child);
    bpmBox.setVisible(editor.getProcessor().wrapperType == juce::AudioProcessor::wrapperType_Standalone);
}

void ZOR_LegatoWindow::paint(juce::Graphics& g)
{
    g.setFont(LookAndFeel_ZOR::getTextFont14());
    g.setColour(kColourText);
    g.drawFittedText("global tuning", 0, 0, 70, 10, juce::Justification::topLeft, 1);
    g.setColour(kColourTextDim);
    g.drawFittedText("time", 0, 90, 40, 20, juce::Justification::topLeft, 1);
}
