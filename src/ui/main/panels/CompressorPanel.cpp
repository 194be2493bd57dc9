/*
 * Describes the compressor's parameters, tips and captions to the shared effect panel, which
 * builds the common controls, then adds the side-chain button and the animated gain display.
 */
#include "ui/main/panels/CompressorPanel.h"

ZOR_CompressorPanel::ZOR_CompressorPanel(ZOR_EditorInterface& editor)
    : EffectPanel(editor,
                  {
                      .title = "compressor",
                      .onSwitch = Param::compressorOn,
                      .knob = {Param::compressorRatio, Help::compressorRatio, "ratio"},
                      .upperSlider = {Param::compressorOutput, Help::compressorGain, "gain"},
                      .lowerSlider = {Param::compressorRelease, Help::compressorRelease, "release"},
                      .synthMix = {Param::compressorSynthMix, Help::compressorSynthMix},
                      .samplerMix = {Param::compressorSamplerMix, Help::compressorSamplerMix},
                  }),
      sidechainButton(editor, Param::compressorSidechainOn, kColourAccentYellow, zor::Icon(ArtworkData::sidechain_svg),
                      "s-chain", ZOR_ImageParameterButton::Layout::framed, Help::compressorSidechain),
      gainDisplay(editor)
{
    // The base class has built and placed this slider by now; its bar is to start from the middle.
    upperSlider.bipolar = true;
    sidechainButton.iconInset = 1;
    addControl(sidechainButton, {kOptionX, kOptionY, kOptionWidth, kOptionHeight});

    // One pixel stays free on each side for the outline (1 + 188 = 189 of 190), and the bottom
    // edge, 70 + 70 = 140, meets the top of the foot.
    setDisplay(gainDisplay, {1, 70, 188, 70});
    editor.registerAnimatedComponent(gainDisplay);
}
