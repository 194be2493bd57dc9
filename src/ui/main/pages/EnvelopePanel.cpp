/*
 * Places an envelope's curve and its five number boxes at fixed spots, and switches the panel
 * between active and faint.
 */
#include "ui/main/pages/EnvelopePanel.h"

#include "ui/controls/Placement.h"

namespace
{
// Same order as the boxes: attack, decay, sustain, release, amount. The loop pairs them by index,
// so the two lists must stay of equal length.
constexpr juce::Point<int> kBoxPositions[] = {{20, 140}, {100, 140}, {180, 140}, {260, 140}, {360, 150}};
} // namespace

ZOR_EnvelopePanel::ZOR_EnvelopePanel(ZOR_EditorInterface& editor, const ZOR_ParameterADSR::Envelope& envelope,
                                     Param amount)
    : adsrEditor(editor, envelope),
      boxes{{{editor, envelope.attack, "attack", envelope.colour, NumberLayout::large, Help::attack},
             {editor, envelope.decay, "decay", envelope.colour, NumberLayout::large, Help::decay},
             {editor, envelope.sustain, "sustain", envelope.colour, NumberLayout::large, Help::sustain},
             {editor, envelope.release, "release", envelope.colour, NumberLayout::large, Help::release},
             {editor, amount, "amount", envelope.colour, NumberLayout::medium, Help::envelopeAmount}}}
{
    setSize(420, 200);
    for (size_t index = 0; index < boxes.size(); ++index)
        zor::place(*this, boxes[index], kBoxPositions[index].x, kBoxPositions[index].y);
    zor::place(*this, adsrEditor, {20, 50, 380, 80});
    editor.registerAnimatedComponent(adsrEditor);
}

void ZOR_EnvelopePanel::setActive(bool isActive)
{
    // The panel itself never takes a click; its children do only while it is active, so stacked
    // panels do not block the one in use.
    setInterceptsMouseClicks(false, isActive);
    adsrEditor.setActive(isActive);
    for (auto& box : boxes)
        box.setVisible(isActive);
}
