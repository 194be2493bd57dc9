/*
 * Shows three live spectra over named frequency bands, with a caption strip below and a readout at
 * the pointer. On each tick refresh asks for new data and rebuilds the paths; paint then draws
 * bands, curves, frame lines and readout in that order. A mouse move stores its column, and the
 * readout is worked out from it while painting. Positions and frequencies go through one shared
 * axis, so getColumn and getFrequencyAt have to stay each other's inverse.
 */
#include "ui/main/displays/SpectrumComponent.h"

#include "analysis/Notes.h"
#include "metering/FrequencyAxis.h"
#include "processor/AudioProcessor.h"
#include "ui/controls/Help.h"
#include "ui/controls/Lines.h"
#include "ui/controls/Text.h"

namespace
{
constexpr int kPeriodMs = 50;
constexpr int kCaptionHeight = 50;
constexpr std::array kCaptionsFromTheTopHz{10000, 5000, 2000, 1000, 500, 260, 65, 30};
constexpr float kHoverBoxFlipsAboveHz = 4200.0f;
const juce::Colour kColourCaptionStrip{0xff1d2023};

struct Band
{
    const char* name;
    float fromHz;
    Help tip;
};

// Has to rise in frequency: mouseMove keeps the last band that it has reached, and paintBands ends
// each where the one to its right begins.
constexpr std::array<Band, 3> kBands{
    {{"sub", 30.0f, Help::bandSub}, {"main bass", 65.0f, Help::bandBass}, {"harmonics", 260.0f, Help::bandHarmonics}}};

struct Source
{
    SpectrumCurve curve;
    const char* name;
    juce::Colour colour;
    float thickness;
    float fillDepth; ///< the share of the height over which the fill under the curve fades away
};

// Lines up by index with curves. Later entries are painted over earlier ones.
const std::array<Source, 3> kSources{{{SpectrumCurve::synth, "synth", kColourSynthGreen, 1.0f, 0.6f},
                                      {SpectrumCurve::sampler, "sampler", kColourSamplerOrange, 1.25f, 0.7f},
                                      {SpectrumCurve::vmox, "v-mox", kColourVMoxViolet, 1.25f, 0.7f}}};

int getColumn(float hertz, int width)
{
    return juce::roundToInt(zor::frequencyAxis::positionOf(hertz) * static_cast<float>(width));
}
} // namespace

ZOR_SpectrumComponent::ZOR_SpectrumComponent(ZOR_EditorInterface& owner)
    : LiveDisplay(*this, kPeriodMs), editor(owner), displays(owner.getProcessor().getDisplays())
{
    caption.setOpaque(true);
    addAndMakeVisible(caption);
}

void ZOR_SpectrumComponent::resized()
{
    plotArea = getLocalBounds();
    caption.setBounds(plotArea.removeFromBottom(kCaptionHeight));
}

bool ZOR_SpectrumComponent::refresh()
{
    if (!displays.takeNewSpectrumData())
        return false;

    // Gathers the old and the new bounds, so that a falling curve is erased as well. An empty
    // rectangle adds nothing to the union.
    juce::Rectangle<float> changed;
    for (size_t index = 0; index < curves.size(); ++index)
    {
        changed = changed.getUnion(curves[index].getBounds());
        displays.createSpectrumPath(curves[index], plotArea, kSources[index].curve);
        changed = changed.getUnion(curves[index].getBounds());
    }
    // Covers the full width from just above the highest point to the bottom, since the fills reach
    // that far. Two pixels leave room for the stroke, and the intersection trims them where they
    // would pass the top.
    if (!changed.isEmpty())
        repaint(plotArea.withTop(static_cast<int>(changed.getY()) - 2).getIntersection(plotArea));
    return true;
}

float ZOR_SpectrumComponent::getFrequencyAt(int x) const
{
    return zor::frequencyAxis::frequencyAt(static_cast<float>(x) / static_cast<float>(plotArea.getWidth()));
}

void ZOR_SpectrumComponent::mouseMove(const juce::MouseEvent& event)
{
    auto tip = Help::bandInaudible;
    // At 100 Hz the tests at 30 and 65 pass and the one at 260 fails, which leaves the bass tip;
    // below 30 Hz the initial one stands.
    for (const auto& band : kBands)
        if (getFrequencyAt(event.x) >= band.fromHz)
            tip = band.tip;
    editor.showHelp(tip, false);

    mouseX = event.x;
    repaint(plotArea);
}

void ZOR_SpectrumComponent::mouseExit(const juce::MouseEvent&)
{
    editor.hideHelp();
    mouseX.reset();
    repaint(plotArea);
}

void ZOR_SpectrumComponent::paint(juce::Graphics& g)
{
    paintBands(g);
    if (displays.isSpectrumEnabled())
        paintCurves(g);

    g.setColour(kColourLine);
    zor::fillLine(g, plotArea.withTop(plotArea.getBottom() - 1));
    zor::fillLine(g, plotArea.withLeft(plotArea.getRight() - 1));

    if (mouseX && displays.isSpectrumEnabled())
        paintHover(g, *mouseX);
}

void ZOR_SpectrumComponent::paintBands(juce::Graphics& g) const
{
    // Goes from right to left, so that each band's left edge becomes the right edge of the next.
    int right = getWidth();
    for (auto band = kBands.rbegin(); band != kBands.rend(); ++band)
    {
        const int left = getColumn(band->fromHz, getWidth());
        g.setColour(kColourLine);
        zor::fillLine(g, plotArea.withX(left).withWidth(1));
        zor::drawCaption(g, band->name, {left, 5, right - left, 20}, kColourText, juce::Justification::centred);
        right = left;
    }
}

void ZOR_SpectrumComponent::paintCurves(juce::Graphics& g) const
{
    auto labels = plotArea.reduced(8);
    for (size_t index = 0; index < curves.size(); ++index)
    {
        const auto& source = kSources[index];
        zor::drawCaption(g, source.name, labels.removeFromTop(20), source.colour.withAlpha(0.8f),
                         juce::Justification::topRight);
        if (curves[index].getBounds().isEmpty()) // silence lies flat under the bottom line
            continue;

        g.setColour(source.colour);
        g.strokePath(curves[index], juce::PathStrokeType(source.thickness));

        // The corners are added to a copy, the right one first, which suits a curve that runs from
        // left to right.
        auto area = curves[index];
        area.lineTo(plotArea.getBottomRight().toFloat());
        area.lineTo(plotArea.getBottomLeft().toFloat());
        area.closeSubPath();
        // The fade hangs from the top of the component, not from the curve, so high peaks get the
        // stronger colour. At a height of 300 and a depth of 0.6 it ends at row 180.
        g.setGradientFill(juce::ColourGradient::vertical(source.colour.withAlpha(0.7f), 0.0f,
                                                         source.colour.withAlpha(0.0f),
                                                         source.fillDepth * static_cast<float>(getHeight())));
        g.fillPath(area);
    }
}

void ZOR_SpectrumComponent::paintHover(juce::Graphics& g, int x) const
{
    g.setColour(kColourAccentYellow);
    zor::fillLine(g, plotArea.withX(x).withWidth(1));

    const float hertz = std::trunc(getFrequencyAt(x));
    // Left of the line the box is wider than the texts, which keep to the part of it nearer the line.
    const bool isLeftOfTheLine = hertz > kHoverBoxFlipsAboveHz;
    // Flipped, the box spans x - 85 to x - 5 and its texts x - 70 to x - 10; otherwise both span x
    // + 10 to x + 70.
    const auto box = isLeftOfTheLine ? juce::Rectangle(x - 85, 25, 80, 45) : juce::Rectangle(x + 10, 25, 60, 45);
    g.setColour(kColourBackground.withAlpha(0.75f));
    g.fillRoundedRectangle(box.toFloat(), kCornerSize);

    const auto [value, unit] = formatParameterValue(kDisplayFrequency, 0.0f, hertz);
    const juce::Rectangle line(isLeftOfTheLine ? x - 70 : x + 10, 25, 60, 25);
    zor::drawCaption(g, value + " " + unit, line, juce::Colours::white, juce::Justification::centred);
    zor::drawCaption(g, zor::pitchClassName(zor::nearestNote(hertz)), line.translated(0, 20), juce::Colours::white,
                     juce::Justification::centred);
}

void ZOR_SpectrumComponent::FrequencyCaption::paint(juce::Graphics& g)
{
    g.fillAll(kColourCaptionStrip);
    g.setColour(kColourLine);
    g.drawRect(getLocalBounds());

    // Labels go from the highest frequency down, and one that touches the label to its right is
    // dropped along with its tick. If 5k starts at 200, a 2k that ends at 200 or beyond is left
    // out, and the limit stays at 200 for 1k. The extra 1 lets a label end on the strip's right
    // edge.
    int freeUpTo = getWidth() + 1;
    for (const int hertz : kCaptionsFromTheTopHz)
    {
        const auto text = hertz % 1000 == 0 ? juce::String(hertz / 1000) + "k" : juce::String(hertz);
        const int x = getColumn(static_cast<float>(hertz), getWidth());
        const int width = LookAndFeel_ZOR::getTextFont14().getStringWidth(text) + 2;
        const juce::Rectangle label(x - width / 2, 30, width, 14);
        if (label.getRight() >= freeUpTo)
            continue;

        freeUpTo = label.getX();
        g.setColour(kColourLine);
        zor::fillLine(g, {x, 0, 1, 20});
        zor::drawCaption(g, text, label, kColourText, juce::Justification::centred);
    }
}
