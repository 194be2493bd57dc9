/*
 * Shows a mixer fader and its channel's level in one column. BoundSlider supplies the fader's
 * value, refresh() stores the height of the level bar, and paint() lays the two over each other. A
 * second binding watches the channel's switch and repaints, as the switch alone decides between
 * coloured and grey.
 */
#include "ui/controls/bound/MeterSlider.h"

#include "ui/controls/bound/LevelScale.h"
#include "ui/controls/bound/ParameterSlider.h"

namespace
{
constexpr int kPeriodMs = 50;
constexpr int kDragPixels = 65;
const juce::Colour kColourMeterOff{0xff707070};
} // namespace

ZOR_ParameterMeterSlider::ZOR_ParameterMeterSlider(ZOR_EditorInterface& editor, const Channel& channel, Help tip)
    : BoundSlider(editor, channel.level, LinearBarVertical, tip),
      LiveDisplay(*this, kPeriodMs),
      engine(editor.getLevelManager()),
      valueId(channel.meter),
      colour(channel.colour),
      channelOn(editor.getParameterManager(), channel.onSwitch, [this](auto) { repaint(); })
{
    // Nothing behind an opaque component gets painted, so paint() has to begin by filling the
    // whole area.
    setOpaque(true);
    setMouseDragSensitivity(kDragPixels);
    setBubblePlacement(juce::BubbleComponent::below);
}

bool ZOR_ParameterMeterSlider::refresh()
{
    const float decibels = juce::Decibels::gainToDecibels(engine.getModuleDisplayValue(Module::mixer, valueId));
    const float top = zor::LevelScale(getParameter(), 0.0f, static_cast<float>(getHeight())).toY(decibels);
    // Truncating the top rounds the bar up: 100 pixels high with a top of 30.6 gives 70.
    if (!zor::update(meterHeight, getHeight() - static_cast<int>(top)))
        return false;
    repaint();
    return true;
}

void ZOR_ParameterMeterSlider::paint(juce::Graphics& g)
{
    constexpr float thumbSize = ZOR_ParameterSlider::kThumbSize;
    const auto area = getLocalBounds().toFloat();
    // The thumb travels the height less its own size and so stays inside: at 100 pixels and half
    // way it covers 48 to 52.
    const auto thumb = area.withY((1.0f - getProportion()) * (area.getHeight() - thumbSize)).withHeight(thumbSize);
    const bool isOn = channelOn.getRealValue() != 0.0f;

    g.fillAll(getTrackColour());
    g.setColour(isOn ? colour.withBrightness(0.65f) : kColourTrackDark.withAlpha(0.8f));
    g.fillRect(area.withTop(thumb.getBottom()));
    // The level is painted after the fader's fill, which it may overtop, and before the thumb,
    // which therefore stays visible.
    g.setColour(isOn ? colour.withBrightness(0.9f) : kColourMeterOff);
    g.fillRect(getLocalBounds().removeFromBottom(meterHeight));
    g.setColour(kColourCream.withAlpha(isOn ? 1.0f : 0.5f));
    g.fillRect(thumb);
}
