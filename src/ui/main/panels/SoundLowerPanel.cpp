/*
 * Lays out the filter's controls and response curve on the left and the mixer on the right. The
 * filter controls are members, while the mixer's faders and mute buttons are made in a loop from a
 * table with one row for each source. The panel paints just a dividing line and a caption, so the
 * ground comes from whatever lies behind it.
 */
#include "ui/main/panels/SoundLowerPanel.h"

#include "ui/controls/Lines.h"
#include "ui/controls/Placement.h"
#include "ui/controls/Text.h"
#include "ui/main/panels/PanelFrame.h"

ZOR_SoundLowerPanel::ZOR_SoundLowerPanel(ZOR_EditorInterface& editor)
    : typeList(editor, Param::filterType, Help::filterType),
      cutoffBox(editor, Param::filterCutoff, kColourAccentYellow, {}, Help::filterCutoff),
      resonanceBox(editor, Param::filterResonance, kColourAccentYellow, {}, Help::filterResonance),
      trackButton(editor, Param::filterKeyFollow, kColourAccentYellow, zor::Icon(ArtworkData::keys_svg), "track",
                  ZOR_ImageParameterButton::Layout::framed, Help::filterKeyFollow),
      response(editor),
      synthAmountBox(editor, Param::filterSynthMix, kColourSynthGreen, zor::Icon(ArtworkData::synth_small_svg),
                     Help::filterSynthMix),
      samplerAmountBox(editor, Param::filterSamplerMix, kColourSamplerOrange, zor::Icon(ArtworkData::sampler_small_svg),
                       Help::filterSamplerMix)
{
    // As high as the foot that drawPanelFrame() leaves by default, so that the strip fits on it.
    setSize(420, zor::kPanelFootHeight);

    // The order matters: the look is set first, then it fills the list, and the current value can
    // be shown once there are items to select.
    typeList.setLookAndFeel(&typeListLook);
    typeListLook.addItemsTo(typeList);
    typeList.showCurrentValue();

    zor::place(*this, response, 20, 20);
    zor::place(*this, typeList, {230, 20, 70, 20});
    zor::place(*this, cutoffBox, 230, 50);
    zor::place(*this, resonanceBox, 230, 80);
    zor::place(*this, trackButton, {230, 110, 70, 20});
    zor::place(*this, synthAmountBox, 20, 110);
    zor::place(*this, samplerAmountBox, 100, 110);
    addMixer(editor);
}

// Makes a fader and a mute button for each source. A further source needs one more row in the
// table and room for it.
void ZOR_SoundLowerPanel::addMixer(ZOR_EditorInterface& editor)
{
    struct Strip
    {
        // Shared by both controls of the strip: the fader takes all of it, the mute button its
        // switch parameter and colour.
        ZOR_ParameterMeterSlider::Channel channel;
        Help faderTip;
        // The faders share their y and size, so a row gives just the x: 330, 360 and 390, a step
        // of 30.
        int faderX;
        const char* icon;
        Help muteTip;
        // Given in full for each strip, as the icons differ in shape: the last is 26 by 22, the
        // others 25 by 25.
        juce::Rectangle<int> muteBounds;
    };

    // clang-format off
    const Strip strips[] = {
        {{Param::mixerSynthLevel, Param::mixerSynthMute, DisplayValue::mixerSynth, kColourSynthGreen},
         Help::synthLevel, 330, ArtworkData::synth_svg, Help::muteSynth, {320, 32, 25, 25}},
        {{Param::mixerSamplerLevel, Param::mixerSamplerMute, DisplayValue::mixerSampler, kColourSamplerOrange},
         Help::samplerLevel, 360, ArtworkData::sampler_svg, Help::muteSampler, {350, 32, 25, 25}},
        {{Param::mixerVmoxLevel, Param::mixerVmoxMute, DisplayValue::mixerVmox, kColourVMoxViolet},
         Help::vmoxLevel, 390, ArtworkData::vmox_svg, Help::muteVmox, {379, 33, 26, 22}}};
    // clang-format on

    for (const auto& [channel, faderTip, faderX, icon, muteTip, muteBounds] : strips)
    {
        // The array owns the fader and deletes it with the panel; the reference stays good because
        // the array holds pointers, which may move while the fader does not.
        auto& fader = *faders.add(std::make_unique<ZOR_ParameterMeterSlider>(editor, channel, faderTip));
        zor::place(*this, fader, {faderX, 65, 10, 64});
        // The fader also shows a moving level, so it is registered for animation; the mute button
        // is not.
        editor.registerAnimatedComponent(fader);

        auto& mute = *muteButtons.add(
            std::make_unique<ZOR_ImageParameterButton>(editor, channel.onSwitch, channel.colour, zor::Icon(icon), "",
                                                       ZOR_ImageParameterButton::Layout::textFirst, muteTip));
        zor::place(*this, mute, muteBounds);
    }
}

void ZOR_SoundLowerPanel::paint(juce::Graphics& g)
{
    g.setColour(kColourLine);
    // Separates the filter, whose controls end at 300, from the mixer, which begins at 320.
    zor::fillLine(g, {310, 0, 1, getHeight()});
    zor::drawCaption(g, "mixer", {328, 14, 40, 20}, kColourTextDim);
}
