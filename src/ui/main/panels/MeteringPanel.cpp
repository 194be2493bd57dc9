/*
 * Places the master section's readout, spectrum, limiter and stereo width, and paints the frame
 * behind them.
 */
#include "ui/main/panels/MeteringPanel.h"

#include "ui/controls/Lines.h"
#include "ui/controls/Placement.h"
#include "ui/main/panels/PanelFrame.h"

ZOR_MeteringPanel::ZOR_MeteringPanel(ZOR_EditorInterface& editor)
    : readout(editor), spectrum(editor), limiter(editor), stereoWidth(editor)
{
    setSize(420, 270);
    zor::place(*this, readout, {285, 20, 120, 40});
    zor::place(*this, spectrum, {0, 60, 320, 210});
    zor::place(*this, limiter, 345, 70);
    zor::place(*this, stereoWidth, 355, 230);
    editor.registerAnimatedComponent(readout);
}

void ZOR_MeteringPanel::paint(juce::Graphics& g)
{
    // With no foot, the shaded body runs down the whole panel.
    zor::drawPanelFrame(g, getLocalBounds(), {.title = "master", .footHeight = 0});
    g.setColour(kColourLine);
    // Follows the spectrum's top edge, so the line moves with it if the layout changes.
    zor::fillLine(g, {0, spectrum.getY(), getWidth(), 1});
}
