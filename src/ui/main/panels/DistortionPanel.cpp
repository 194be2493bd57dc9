/*
 * Describes the distortion to the shared effect panel and adds a type list, two filter boxes and
 * the ring display. The upper slider is described without a caption, as its caption depends on the
 * type: the binding to the type parameter sets it, at the start and after each change.
 */
#include "ui/main/panels/DistortionPanel.h"

namespace
{
constexpr std::array kDistortionCaptionNames{"fatness", "tone", "fizz", "heat", "amount"};

// The parameter's float value is cut to an index, so 2.0 gives "fizz". An index past the end gives
// an empty caption.
const char* getCrunchCaption(float type)
{
    const auto index = static_cast<size_t>(type);
    return index < kDistortionCaptionNames.size() ? kDistortionCaptionNames[index] : "";
}
} // namespace

ZOR_DistortionPanel::ZOR_DistortionPanel(ZOR_EditorInterface& editor)
    : EffectPanel(editor,
                  {
                      .title = "distortion",
                      .onSwitch = Param::distortionOn,
                      .knob = {Param::distortionDrive, Help::distortionDrive, "drive"},
                      .upperSlider = {Param::distortionCrunch, Help::distortionCrunch},
                      .lowerSlider = {Param::distortionOutput, Help::distortionGain, "gain"},
                      .synthMix = {Param::distortionSynthMix, Help::distortionSynthMix},
                      .samplerMix = {Param::distortionSamplerMix, Help::distortionSamplerMix},
                  }),
      ringDisplay(editor),
      typeList(editor, Param::distortionType, {"darkdrive", "overdrive", "grunge", "tube"}),
      lowCutBox(editor, Param::distortionLowCut, "lo-cut", kColourAccentYellow, NumberLayout::small,
                Help::distortionLowCut),
      highCutBox(editor, Param::distortionHighCut, "hi-cut", kColourAccentYellow, NumberLayout::small,
                 Help::distortionHighCut),
      typeParameter(editor.getParameterManager(), Param::distortionType,
                    [this](auto type) { setUpperCaption(getCrunchCaption(type.real)); })
{
    setDisplay(ringDisplay, {40, 30, 100, 100});
    addControl(typeList, {kOptionX, kOptionY, kOptionWidth, kOptionHeight});
    // The box keeps the size that it gave itself; just its position is set.
    addControl(lowCutBox, lowCutBox.getBounds().withPosition(20, 90));
    addControl(highCutBox, highCutBox.getBounds().withPosition(130, 90));
    // Has the binding report the present type, as the caption would otherwise stay empty until the
    // type first changes. It comes last, when the panel is complete.
    typeParameter.sendCurrentValue();
}
