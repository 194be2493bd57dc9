#include "ui/controls/LiveDisplay.h"

namespace
{
constexpr juce::uint32 kWindowCheckPeriodMs = 500;
} // namespace

namespace zor
{
LiveDisplay::LiveDisplay(juce::Component& display, int refreshPeriodMs)
    : component(display), periodMs(static_cast<juce::uint32>(refreshPeriodMs)), frames(&display, [this] { onFrame(); })
{
}

bool LiveDisplay::isHidden() const
{
    for (const auto* part = &component; part != nullptr; part = part->getParentComponent())
        if (!part->isVisible() || part->getAlpha() == 0.0f)
            return true;
    return false;
}

void LiveDisplay::onFrame()
{
    const auto now = juce::Time::getApproximateMillisecondCounter();
    if (!update(lastPeriod, now / periodMs) || isPaused || isHidden())
        return;

    // Asking about the window is a round trip to the window system, so it is done seldom, and never at rest.
    if ((isWindowMinimised || refresh()) && update(lastWindowCheck, now / kWindowCheckPeriodMs))
        isWindowMinimised = !component.isShowing();
}
} // namespace zor
