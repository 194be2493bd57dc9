/*
 * Stacks the sample editor above the divider and the tuner below it, and relays the editor's
 * action messages to the page's own listeners.
 */
#include "ui/main/pages/SamplerPanel.h"

#include "ui/controls/Lines.h"
#include "ui/controls/Placement.h"

ZOR_SamplerPanel::ZOR_SamplerPanel(ZOR_EditorInterface& editor) : sampleEditor(editor), tuner(editor)
{
    zor::place(*this, sampleEditor, 0, 0);
    sampleEditor.addActionListener(this);
    zor::place(*this, tuner, 0, kDividerY);
}

void ZOR_SamplerPanel::paint(juce::Graphics& g)
{
    paintGround(g);
    zor::fillLine(g, {230, kDividerY, 1, getHeight() - kDividerY});
}
