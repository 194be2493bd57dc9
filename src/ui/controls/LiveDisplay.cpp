#include "ui/controls/LiveDisplay.h"

namespace zor
{
class LiveDisplay::Watch : juce::Timer
{
public:
    Watch() { startTimer(kWatchPeriodMs); }

    juce::Array<LiveDisplay*> displays;
    bool isWindowMinimised = false;

private:
    void timerCallback() override
    {
        // Asking is a round trip to the window system, which is why Component::isShowing is not used.
        constexpr unsigned ticksBetweenQuestions = 10;
        if (++ticks % ticksBetweenQuestions == 0 && !displays.isEmpty())
        {
            const auto* peer = displays.getFirst()->component.getPeer();
            isWindowMinimised = peer != nullptr && peer->isMinimised();
        }

        for (auto* display : displays)
            if (!display->fastTimer.isTimerRunning())
                display->tick();
    }

    unsigned ticks = 0;
};

LiveDisplay::LiveDisplay(const juce::Component& display, int periodWhileMovingMs)
    : component(display), periodMs(periodWhileMovingMs)
{
    watch->displays.add(this);
}

LiveDisplay::~LiveDisplay()
{
    watch->displays.removeFirstMatchingValue(this);
}

bool LiveDisplay::canBeSeen() const
{
    for (const auto* part = &component; part != nullptr; part = part->getParentComponent())
        if (!part->isVisible() || part->getAlpha() == 0.0f)
            return false;
    return !watch->isWindowMinimised;
}

void LiveDisplay::tick()
{
    const bool isMoving = !isPaused && canBeSeen() && refresh();
    if (!isMoving)
        fastTimer.stopTimer();
    else if (periodMs < kWatchPeriodMs && !fastTimer.isTimerRunning())
        fastTimer.startTimer(periodMs);
}
} // namespace zor
