/*
 * Builds the controls that the effects share and dims them with the effect's on/off parameter. The
 * module holds the fade and hands it to each control that was registered with it, and to the panel
 * itself, which answers in fadeChanged() by fading its display and repainting its frame and
 * captions. A derived panel adds its own controls through addControl() and its display through
 * setDisplay().
 */
#include "ui/main/panels/EffectPanel.h"

#include "ui/controls/Text.h"
#include "ui/main/panels/PanelFrame.h"

namespace zor
{
EffectPanel::EffectPanel(ZOR_EditorInterface& editor, const Description& effect)
    : Component(effect.title),
      upperSlider(editor, effect.upperSlider.parameter, effect.upperSlider.tip),
      description(effect),
      onOffButton(editor, effect.onSwitch),
      knob(editor, effect.knob.parameter, effect.knob.tip),
      lowerSlider(editor, effect.lowerSlider.parameter, effect.lowerSlider.tip),
      synthMixBox(editor, effect.synthMix.parameter, kColourSynthGreen, Icon(ArtworkData::synth_small_svg),
                  effect.synthMix.tip),
      samplerMixBox(editor, effect.samplerMix.parameter, kColourSamplerOrange, Icon(ArtworkData::sampler_small_svg),
                    effect.samplerMix.tip),
      module(editor, effect.onSwitch)
{
    setSize(190, 290);
    // The panel fades too, for the frame, the captions and the display.
    module.addFadingComponent(*this);

    // Placed without being registered with the module, so the button stays bright while the effect
    // is off.
    place(*this, onOffButton, {20, 20, 20, 20});
    addControl(knob, {21, 173, 60, 60});
    addControl(upperSlider, {100, 170, 70, 8});
    addControl(lowerSlider, {100, 200, 70, 8});
    addControl(synthMixBox, {20, 250, 70, 20});
    addControl(samplerMixBox, {100, 250, 70, 20});
}

void EffectPanel::setDisplay(juce::Component& component, juce::Rectangle<int> bounds)
{
    // Not owned: the derived panel holds the display as a member.
    display = &component;
    display->setBounds(bounds);
    // Index 0 puts the display behind the controls, which the base constructor has already added.
    addAndMakeVisible(display, 0);
    // The display is not registered with the module, so it has to be given the present fade here.
    fadeChanged();
}

void EffectPanel::setUpperCaption(const char* caption)
{
    // Only the pointer is kept, so the text must outlive the panel, as a string literal does.
    description.upperSlider.caption = caption;
    repaint();
}

void EffectPanel::fadeChanged()
{
    // The fade can be set before a derived panel has handed over its display. At a fade of 0.3 the
    // display has an alpha of 0.7.
    if (display != nullptr)
        display->setAlpha(1.0f - getFade());
    repaint();
}

void EffectPanel::paint(juce::Graphics& g)
{
    // The title starts at 50 to clear the power button, which ends at 40.
    drawPanelFrame(g, getLocalBounds(), {.title = description.title, .titleX = 50, .fade = getFade()});

    const auto colour = faded(kColourTextDim);
    drawCaption(g, description.knob.caption, {21, 148, 60, 20}, colour, juce::Justification::centredTop,
                LookAndFeel_ZOR::getTextFont20());
    drawCaption(g, description.upperSlider.caption, {100, 154, 50, 14}, colour);
    drawCaption(g, description.lowerSlider.caption, {100, 184, 50, 14}, colour);
}
} // namespace zor
