/*
 * Keeps a toggle button and a parameter in step. A click flips the toggle state first, and
 * clicked() then sends the new state to the parameter. Changes of the parameter come back through
 * the binding, which sets the state without notification so that they do not count as clicks.
 */
#include "ui/controls/bound/OnOffButton.h"

#include "ui/controls/Palette.h"

ZOR_OnOffButton::ZOR_OnOffButton(ZOR_EditorInterface& editor, Param index)
    : Button("OnOff"),
      binding(editor.getParameterManager(), index,
              [this](auto value) { setToggleState(value.normalised != 0.0f, juce::dontSendNotification); })
{
    setTitle(binding.parameter.info.longName);
    setClickingTogglesState(true);
    // Brings the button to the parameter's present state, without waiting for a change.
    binding.sendCurrentValue();
}

void ZOR_OnOffButton::paintButton(juce::Graphics& g, bool isHovered, bool isPressed)
{
    constexpr float twoPi = juce::MathConstants<float>::twoPi;
    // A tenth of a turn on either side of the top leaves an opening of 72 degrees for the upright
    // stroke.
    constexpr float halfGap = twoPi / 10.0f;
    constexpr float thickness = 2.0f;
    const auto centre = getLocalBounds().toFloat().getCentre();
    const float radius = std::min(centre.x, centre.y) - thickness / 2.0f;

    juce::Path symbol;
    symbol.addCentredArc(centre.x, centre.y, radius, radius, 0.0f, halfGap, twoPi - halfGap, true);
    symbol.startNewSubPath(centre.x, 0.0f);
    symbol.lineTo(centre.x, 0.9f * centre.x);
    g.setColour(kGlowIcon.contrast(getToggleState() ? kColourAccentYellow : kColourOutline, isHovered, isPressed));
    g.strokePath(symbol, juce::PathStrokeType(thickness));
}
