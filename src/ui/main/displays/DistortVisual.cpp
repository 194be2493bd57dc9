/*
 * Polls the distortion level on each tick, reduces it to one number, the swell, and derives the
 * ring's size, weight, opacity and colour from it. refresh repaints just the patch around the
 * ring, while a change of crunch repaints the whole component.
 */
#include "ui/main/displays/DistortVisual.h"

#include "ui/controls/Palette.h"

namespace
{
constexpr int kPeriodMs = 16;
constexpr float kMaxSwell = 6.1f;
constexpr float kSwellStep = 1.0f / 32.0f; // half a pixel of diameter where the ring grows fastest

struct Ring
{
    Ring(float swell, juce::Point<float> centre)
        : circle(juce::Rectangle(centre, centre).expanded(0.6f * swell * swell + 10.0f)),
          weight(0.05f * swell * swell + 1.0f),
          alpha(std::min(0.05f * swell * swell + 0.1f, 1.0f))
    {
    }

    float getThickness() const { return 4.0f * weight + 1.0f; }

    juce::Rectangle<float> circle;
    float weight;
    float alpha;
};
} // namespace

ZOR_DistortVisual::ZOR_DistortVisual(ZOR_EditorInterface& editor)
    : LiveDisplay(*this, kPeriodMs),
      engine(editor.getLevelManager()),
      crunch(editor.getParameterManager(), Param::distortionCrunch, [this](auto) { repaint(); })
{
    setInterceptsMouseClicks(false, false);
}

float ZOR_DistortVisual::readSwell() const
{
    const float level = 2.0f * engine.getModuleDisplayValue(Module::distortion, DisplayValue::distortionLevel);
    const float exact = (level * 2.2f + 0.1f) / 1.44f;
    // Rounding to steps keeps tiny level changes from causing repaints. A level of 0 gives 0.069,
    // which rounds to two steps, 0.0625; a negative or NaN result fails the comparison and becomes
    // 0.
    return exact > 0.0f ? std::min(std::round(exact / kSwellStep) * kSwellStep, kMaxSwell) : 0.0f;
}

bool ZOR_DistortVisual::refresh()
{
    const float before = swell;
    if (!zor::update(swell, readSwell()))
        return false;

    // The ring grows with the swell, so the larger of the old and the new one covers both, and a
    // shrinking ring is erased.
    const Ring larger(std::max(before, swell), getLocalBounds().toFloat().getCentre());
    repaint(larger.circle.expanded(larger.getThickness()).getSmallestIntegerContainer());
    return true;
}

void ZOR_DistortVisual::paint(juce::Graphics& g)
{
    const Ring ring(swell, getLocalBounds().toFloat().getCentre());
    // With crunch at 1 the colour is fully orange from a swell of about 3.3; at 0.5 even the
    // greatest swell goes 0.915 of the way.
    const auto colour = kColourAccentYellow.interpolatedWith(kColourSamplerOrange, swell * 0.3f * crunch.getValue());

    g.setColour(colour.withAlpha(ring.alpha));
    g.drawEllipse(ring.circle, ring.getThickness());
    g.setColour(colour.withAlpha(ring.alpha * 0.1f + 0.2f));
    g.fillEllipse(ring.circle.reduced(ring.weight / 2.0f));
}
