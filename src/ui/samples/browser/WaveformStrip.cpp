/*
 * Draws a sample's waveform as one filled shape with a horizontal colour gradient and a thin play
 * head. showFile requests the shape from the loader, whose callback repaints the strip, and paint
 * looks the shape up again each time, so the strip keeps no copy. The outline and the gradient
 * both cut the segments into equal parts with partOf, which needs at least one segment; paint
 * returns before that when there are none.
 */
#include "ui/samples/browser/WaveformStrip.h"

#include "ui/controls/LiveDisplay.h"
#include "ui/samples/browser/Drawing.h"

namespace zor::browser
{
namespace
{
using Segments = std::span<const WaveformSegment>;

constexpr size_t kColourBands = 48;
constexpr float kMargin = 4.0f;
constexpr float kPlayHeadWidth = 1.5f;

/** Never empty. */
Segments partOf(Segments segments, size_t index, size_t numParts)
{
    // Neighbouring parts meet without gaps because each one ends where the next starts. With fewer
    // segments than parts, some would come out empty, so the length is raised to 1: 3 segments in
    // 4 parts give starts 0, 0, 1 and 2. The index must stay below numParts, or the start runs
    // past the end.
    const size_t start = segments.size() * index / numParts;
    return segments.subspan(start, std::max<size_t>(segments.size() * (index + 1) / numParts - start, 1));
}

juce::Path envelopeOf(Segments segments, juce::Rectangle<float> area)
{
    const auto numColumns = std::max<size_t>(static_cast<size_t>(area.getWidth()), 2);
    const auto yOf = [&](float value) { return area.getCentreY() - 0.5f * value * area.getHeight(); };
    // The half pixel added here and in bottom keeps a silent stretch visible as a line one pixel
    // thick.
    const auto top = [&](size_t x)
    { return yOf(std::ranges::max(partOf(segments, x, numColumns), {}, &WaveformSegment::max).max) - 0.5f; };
    const auto bottom = [&](size_t x)
    { return yOf(std::ranges::min(partOf(segments, x, numColumns), {}, &WaveformSegment::min).min) + 0.5f; };

    juce::Path envelope;
    envelope.startNewSubPath(0.0f, top(0));
    for (size_t x = 1; x < numColumns; ++x)
        envelope.lineTo(static_cast<float>(x), top(x));
    // Walks back from right to left along the minima, so that closing the path yields one outline
    // to fill.
    for (size_t x = numColumns; x-- > 0;)
        envelope.lineTo(static_cast<float>(x), bottom(x));
    envelope.closeSubPath();
    return envelope;
}

/** The louder a segment, the more it counts. */
juce::Colour averageColour(Segments segments)
{
    float red = 0.0f, green = 0.0f, blue = 0.0f, total = 0.0f;
    for (const auto& segment : segments)
    {
        // The small constant keeps the total above zero when all segments are silent, so the
        // division below stays valid.
        const float weight = std::max(std::abs(segment.min), std::abs(segment.max)) + 0.001f;
        const juce::Colour colour(segment.colour);
        red += weight * colour.getFloatRed();
        green += weight * colour.getFloatGreen();
        blue += weight * colour.getFloatBlue();
        total += weight;
    }
    return juce::Colour::fromFloatRGBA(red / total, green / total, blue / total, 1.0f);
}

juce::ColourGradient gradientOf(Segments segments, float width)
{
    const auto band = [&](size_t index) { return averageColour(partOf(segments, index, kColourBands)); };
    auto gradient = juce::ColourGradient::horizontal(band(0), 0.0f, band(kColourBands - 1), width);
    // Inner stops sit at the middle of their band: band 1 of 48 is at 1.5 / 48, about 0.031. The
    // last band is set at its middle and at the right end, so the colour stays level there.
    for (size_t index = 1; index < kColourBands; ++index)
        gradient.addColour((static_cast<double>(index) + 0.5) / kColourBands, band(index));
    return gradient;
}
} // namespace

void WaveformStrip::showFile(const juce::File& newFile)
{
    if (!update(file, newFile))
        return;

    if (file != juce::File())
        loader.request(file);
    // Repaints for the default file too, which wipes the previous waveform.
    repaint();
}

void WaveformStrip::setPlayPosition(std::optional<double> seconds)
{
    if (update(playPosition, seconds))
        repaint();
}

void WaveformStrip::paint(juce::Graphics& g)
{
    if (file == juce::File())
        return;

    const auto* shape = loader.find(file);
    if (shape == nullptr || shape->segments.empty())
        return drawText(g, "Loading...", getLocalBounds(), 17.0f, kLines);

    const auto area = getLocalBounds().toFloat().reduced(0.0f, kMargin);
    g.setGradientFill(gradientOf(shape->segments, area.getWidth()));
    g.fillPath(envelopeOf(shape->segments, area));

    // A position beyond the sample's end draws no play head. Otherwise it maps linearly to the
    // width: 0.5 s of a 2 s sample on a strip 400 wide gives x = 100, and the bar is centred on
    // that.
    if (playPosition && *playPosition <= shape->seconds)
    {
        const float x = area.getWidth() * static_cast<float>(*playPosition / shape->seconds);
        g.setColour(kBrightText);
        g.fillRect(area.withX(x - 0.5f * kPlayHeadWidth).withWidth(kPlayHeadWidth));
    }
}
} // namespace zor::browser
