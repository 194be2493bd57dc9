/*
 * Lays out the v-mox page and paints what lies around its controls. The upper band has two pads
 * over the harmonic display, on a printed frequency scale whose x constants also set the pads'
 * edges. The lower band has the keyboard strip with its captions and legend, and a switch that is
 * kept in the settings.
 */
#include "ui/main/pages/SubPanel.h"

#include "params/ModelManager.h"
#include "ui/controls/Lines.h"
#include "ui/controls/Placement.h"
#include "ui/controls/Text.h"

namespace
{
// The printed scale, which is logarithmic.
constexpr int kX30Hz = 15;
// An octave takes 125 pixels: 30 Hz at 15 puts 60 Hz at 140, and 65 Hz at 15 + 125 * log2(65 /
// 30), about 154. Moving one mark alone would break the scale.
constexpr int kX60Hz = 140;
constexpr int kX65Hz = 154;
constexpr int kX260Hz = 405;
constexpr int kAxisY = 160;
constexpr int kTickLength = 5;

void drawScale(juce::Graphics& g, int width)
{
    g.setColour(kColourLine);
    zor::fillLine(g, {0, kAxisY, width, 1});
    // The 65 Hz mark runs the full height of the scale, as it is also the border between the two
    // pads; the others get a short tick.
    zor::fillLine(g, {kX65Hz, 0, 1, kAxisY + kTickLength});
    for (const int x : {kX30Hz, kX260Hz})
        zor::fillLine(g, {x, kAxisY, 1, kTickLength});

    using Align = juce::Justification;
    zor::drawCaption(g, "30hz", {7, 175, 40, 20}, kColourText, Align::centredLeft);
    zor::drawCaption(g, "65hz", {kX65Hz - 20, 175, 40, 20}, kColourText, Align::centred);
    zor::drawCaption(g, "260hz", {width - 40, 175, 33, 20}, kColourText, Align::centredRight);
    zor::drawCaption(g, "sub", {kX30Hz, 5, kX60Hz - kX30Hz, 20}, kColourTextDim, Align::centred);
    zor::drawCaption(g, "main bass", {kX60Hz, 5, kX260Hz - kX60Hz, 20}, kColourTextDim, Align::centred);
}

void drawLegendEntry(juce::Graphics& g, const char* text, int x, juce::Colour colour)
{
    g.setColour(colour);
    g.fillEllipse(static_cast<float>(x), 362.5f, 7.0f, 7.0f);
    zor::drawCaption(g, text, {x + 12, 358, 60, 16}, kColourTextDim, juce::Justification::centredLeft,
                     LookAndFeel_ZOR::getTextFont(10.0f));
}

void drawKeyboardCaptions(juce::Graphics& g)
{
    zor::drawCaption(g, "v-mox note", {20, 234, 70, 20}, juce::Colours::white);
    zor::drawCaption(g, "bass note", {160, 234, 70, 20}, juce::Colours::white);
    for (const auto& [octave, x] : {std::pair{"C0", 20}, {"C1", 160}, {"C2", 272}})
        zor::drawCaption(g, octave, {x, 330, 70, 20}, kColourTextDim);
    drawLegendEntry(g, "V-Mox Note", 21, kColourVMoxViolet);
    drawLegendEntry(g, "Played Note", 100, kColourAccentYellow);
}
} // namespace

ZOR_SubPanel::ZOR_SubPanel(ZOR_EditorInterface& editor)
    : harmonicDisplay(editor),
      lowsPad(editor, "lows", Param::vmoxSubLevel, {}, Help::vmoxLows),
      harmonicsPad(editor, "harmonics", Param::vmoxOvertonesLevel, Param::vmoxIntensity, Help::vmoxHarmonics),
      keyboardStrip(editor),
      vmoxSwitch("vMox II", editor)
{
    // Placed before the pads, which cover the same area and have to take the mouse.
    zor::place(*this, harmonicDisplay, 0, 25);
    zor::place(*this, lowsPad, {0, 25, kX65Hz, 125});
    // Starts where the lows pad ends and takes the rest of the width: 420 - 154 = 266 pixels.
    zor::place(*this, harmonicsPad, {kX65Hz, 25, getWidth() - kX65Hz, 125});
    zor::place(*this, keyboardStrip, 20, 260);
    zor::place(*this, vmoxSwitch, {294, 234, 90, 14});

    // The switch stands for a setting and not for a parameter, so it is loaded and stored by hand
    // here.
    auto& settings = editor.getModelManager();
    vmoxSwitch.helpIndex = Help::vmoxSecondMode;
    // Sent without notification, so that showing the stored state does not count as a change by
    // the user.
    vmoxSwitch.setToggleState(settings.getBool(Setting::vmoxSecondMode), juce::dontSendNotification);
    vmoxSwitch.onClick = [this, &settings] { settings.set(Setting::vmoxSecondMode, vmoxSwitch.getToggleState()); };
}

void ZOR_SubPanel::paint(juce::Graphics& g)
{
    paintGround(g);
    drawScale(g, getWidth());
    drawKeyboardCaptions(g);
}
