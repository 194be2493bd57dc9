/*
 * Moves a still picture of a component through a funnel between its area and a small rectangle.
 * The constructor takes the picture, hides the component, covers the parent and starts a timer.
 * Ticks turn the elapsed time into `progress` and repaint, and paint() turns that into the
 * collapse that paintFrame() draws. The last tick hands control to the callback, which ends the
 * transition's life.
 */
#include "ui/samples/browser/GenieTransition.h"

#include "ui/controls/Placement.h"
#include "ui/samples/LibraryPalette.h"

namespace
{
constexpr double kDurationMs = 308.0;
constexpr int kFrameMs = 16;

// The stages of a collapse, as shares of it.
constexpr float kPinchEnd = 0.45f;
constexpr float kSwallowStart = 0.2f;
constexpr float kFadeLength = 0.15f;

constexpr float kSliceHeight = 4.0f;
constexpr int kFewestSlices = 48;
constexpr int kMostSlices = 240;

float limited(float share)
{
    return std::clamp(share, 0.0f, 1.0f);
}

float eased(float share)
{
    // Half a cosine wave, slow at both ends: 0 stays 0, 0.25 becomes about 0.15, 0.5 stays 0.5 and
    // 1 stays 1.
    return 0.5f - 0.5f * std::cos(juce::MathConstants<float>::pi * share);
}

int pixelBetween(float from, float to, float share)
{
    return juce::roundToInt(std::lerp(from, to, share));
}

float snapshotScale(const juce::Component& component)
{
    const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect(component.getScreenBounds());
    const float displayScale = display != nullptr ? static_cast<float>(display->scale) : 1.0f;
    return std::clamp(displayScale * juce::Component::getApproximateScaleFactorForComponent(&component), 1.0f, 2.0f);
}
} // namespace

GenieTransition::GenieTransition(juce::Component& animated, juce::Rectangle<int> area, juce::Rectangle<int> source,
                                 Direction way, std::function<void()> whenFinished)
    : target(animated),
      targetArea(animated.getParentComponent()->getLocalArea(&animated, area.toFloat())),
      sourceArea(source.toFloat()),
      direction(way),
      onFinished(std::move(whenFinished)),
      snapshot(animated.createComponentSnapshot(area, true, snapshotScale(animated)))
{
    auto& parent = *target.getParentComponent();
    target.setAlpha(0.0f);
    setMouseClickGrabsKeyboardFocus(false);
    zor::place(parent, *this, parent.getLocalBounds());

    // The clock starts after the snapshot has been made, so the time that took is not missing from
    // the animation.
    startTimeMs = juce::Time::getMillisecondCounterHiRes();
    startTimer(kFrameMs);
}

void GenieTransition::timerCallback()
{
    // Progress follows the clock and not the number of ticks, so late ticks skip frames instead of
    // making the animation longer. After 154 ms it is 0.5.
    progress = limited(static_cast<float>((juce::Time::getMillisecondCounterHiRes() - startTimeMs) / kDurationMs));
    if (progress < 1.0f)
        return repaint();

    if (direction == Direction::opening)
        target.setAlpha(1.0f);
    // The function is moved into a temporary because it deletes this object, and with it the
    // member, while it runs. Nothing may touch a member after this call. The timer is still
    // running here, so the callback must not leave the transition alive.
    std::exchange(onFinished, nullptr)();
}

void GenieTransition::paint(juce::Graphics& g)
{
    paintFrame(g, direction == Direction::opening ? 1.0f - progress : progress);
}

void GenieTransition::paintFrame(juce::Graphics& g, float collapse) const
{
    g.fillAll(zor::library_palette::kBackdrop.withMultipliedAlpha(1.0f - collapse));
    // Opaque until the collapse reaches 0.85, then fading evenly: at 0.925 the opacity is 0.075 /
    // 0.15 = 0.5.
    g.setOpacity(limited((1.0f - collapse) / kFadeLength));
    g.setImageResamplingQuality(juce::Graphics::mediumResamplingQuality);

    const float pinch = eased(limited(collapse / kPinchEnd));
    // Begins before the pinch has ended, so the two overlap from 0.2 to 0.45. Squaring makes the
    // slide start slowly: a collapse of 0.6 gives 0.5 squared, 0.25.
    const float swallow = juce::square(limited((collapse - kSwallowStart) / (1.0f - kSwallowStart)));

    // The picture lies in a funnel that runs from its far edge (0) to the source (1), and slides along it.
    const bool isSourceBelow = sourceArea.getCentreY() >= targetArea.getCentreY();
    const float farEdge = isSourceBelow ? targetArea.getY() : targetArea.getBottom();
    const float nearEdge =
        std::lerp(isSourceBelow ? targetArea.getBottom() : targetArea.getY(), sourceArea.getCentreY(), pinch);

    const int numSlices =
        std::clamp(juce::roundToInt(targetArea.getHeight() / kSliceHeight), kFewestSlices, kMostSlices);
    for (int slice = 0; slice < numSlices; ++slice)
    {
        const float from = static_cast<float>(slice) / static_cast<float>(numSlices);
        const float to = static_cast<float>(slice + 1) / static_cast<float>(numSlices);
        // Slices pushed past the source end at 1 on both sides, which leaves them no rows, and
        // they are skipped below. With a swallow of 0.25 those are the slices from 0.75 on.
        const float start = limited(swallow + from), end = limited(swallow + to);
        const float narrowing = pinch * eased(0.5f * (start + end));

        // A slice's end is worked out just as the next one's start, so both round to the same
        // pixel and no gap shows. between() sorts the two, as rows run upwards when the source is
        // above.
        const auto rows =
            juce::Range<int>::between(pixelBetween(farEdge, nearEdge, start), pixelBetween(farEdge, nearEdge, end));
        const juce::Range<int> columns(pixelBetween(targetArea.getX(), sourceArea.getX(), narrowing),
                                       pixelBetween(targetArea.getRight(), sourceArea.getRight(), narrowing));

        const auto height = static_cast<float>(snapshot.getHeight());
        const juce::Range<int> strip(juce::roundToInt(from * height), juce::roundToInt(to * height));
        // With the source above, slice 0 lies at the bottom, so strips are counted from there: in
        // a picture 100 high, strip 0 to 4 starts at 96.
        const int stripTop = isSourceBelow ? strip.getStart() : snapshot.getHeight() - strip.getEnd();

        if (!rows.isEmpty() && !columns.isEmpty() && !strip.isEmpty())
            g.drawImage(snapshot, columns.getStart(), rows.getStart(), columns.getLength(), rows.getLength(), 0,
                        stripTop, snapshot.getWidth(), strip.getLength());
    }
}
