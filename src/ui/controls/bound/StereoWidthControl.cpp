/*
 * Draws the stereo width as a fan that opens as the value falls, and closes to a single upright
 * line near the top of the range, where the caption reads "off". Pressing changes the colours and
 * replaces the word "width" with a percentage.
 */
#include "ui/controls/bound/StereoWidthControl.h"

#include "ui/controls/Lines.h"
#include "ui/controls/LookAndFeel.h"

namespace
{
constexpr double kOffAbove = 0.98;
constexpr int kCaptionHeight = 20;
} // namespace

ZOR_StereoWidthParamControl::ZOR_StereoWidthParamControl(ZOR_EditorInterface& editor)
    : BoundSlider(editor, Param::limiterWidth, LinearVertical, Help::stereoWidth)
{
    setSize(25, 30);
    useVerticalDragCursors();
}

void ZOR_StereoWidthParamControl::paint(juce::Graphics& g)
{
    const auto centre = getLocalBounds().toFloat().getCentre();
    const bool isPressed = isMouseButtonDown();
    juce::String caption = "off";

    if (getValue() > kOffAbove)
    {
        g.setColour(isPressed ? kColourOffHighlight : kColourOutline);
        g.drawLine(centre.x, centre.y, centre.x, 0.0f);
    }
    else
    {
        g.setGradientFill(juce::ColourGradient::vertical(isPressed ? kColourAccentYellow : juce::Colours::white, 0.0f,
                                                         isPressed ? kColourMeterFloor : kColourTextDim, centre.y));
        const float diameter = 2.0f * std::min(centre.x, centre.y);
        // Measured from the vertical to each side: a proportion of 0 gives 90 degrees and a half
        // circle, 0.5 gives 45 degrees.
        const float halfAngle = juce::MathConstants<float>::halfPi * (1.0f - getProportion());
        juce::Path fan;
        fan.addPieSegment(juce::Rectangle(diameter, diameter).withCentre(centre), -halfAngle, halfAngle, 0.0f);
        g.fillPath(fan);
        zor::fillLine(g, {0, getHeight() / 2, getWidth(), 1});

        // The percentage runs against the value, as the fan does: 0.25 reads as 75%.
        caption = isPressed ? juce::String(static_cast<int>((1.0 - getValue()) * 100.0)) + "%" : "width";
        if (isPressed)
            g.setColour(kColourAccentYellow);
    }

    g.setFont(LookAndFeel_ZOR::getTextFont12());
    g.drawFittedText(caption, 0, getHeight() / 2, getWidth(), kCaptionHeight, juce::Justification::centred, 1);
}
