/*
 * Draws a horizontal slider as a track, a bar and a thumb on top. The bar starts at the left edge,
 * or at the middle if bipolar.
 */
#include "ui/controls/bound/ParameterSlider.h"

ZOR_ParameterSlider::ZOR_ParameterSlider(ZOR_EditorInterface& editor, Param index, Help tip)
    : BoundSlider(editor, index, LinearBar, tip)
{
    setOpaque(true);
    setBubblePlacement(juce::BubbleComponent::left);
}

void ZOR_ParameterSlider::resized()
{
    // The drag distance must be positive, and the width may still be zero before layout.
    if (getWidth() > 0)
        setMouseDragSensitivity(getWidth());
}

void ZOR_ParameterSlider::paint(juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat();
    const float exactX = getProportion() * (area.getWidth() - kThumbSize);
    const auto thumb = area.withX(bipolar ? std::floor(exactX) : exactX).withWidth(kThumbSize);
    // Sorts its two ends, so a bipolar bar can grow either way: at 104 pixels, a proportion of
    // 0.25 gives 27 to 52 and 0.75 gives 52 to 77.
    const auto bar = juce::Range<float>::between(bipolar ? area.getCentreX() : 0.0f, thumb.getCentreX());

    g.fillAll(getTrackColour());
    g.setColour(getBarColour(barColour));
    g.fillRect(area.withX(bar.getStart()).withWidth(bar.getLength()));
    g.setColour(getThumbColour());
    g.fillRect(thumb);
}
