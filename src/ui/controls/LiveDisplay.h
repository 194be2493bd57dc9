#pragma once

#include "interfaces/EditorInterface.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace zor
{
/** The clock of a display that follows the engine. Message thread only.

    One slow timer looks in on all displays, so a silent instrument wakes twenty times a second however many there
    are, and what moves at that pace is painted in one frame. A faster display runs its own timer only for as long
    as it moves. A hidden display is not asked at all. */
class LiveDisplay : public ZOR_Component
{
public:
    static constexpr int kWatchPeriodMs = 50;

    explicit LiveDisplay(const juce::Component& display, int periodWhileMovingMs = kWatchPeriodMs);
    ~LiveDisplay() override;

    void startAnimation() override { isPaused = false; }
    void stopAnimation() override { isPaused = true; }

protected:
    /** Reads the engine and repaints what has changed. Returns whether anything has. */
    virtual bool refresh() = 0;

private:
    class Watch;

    struct FastTimer : juce::Timer
    {
        explicit FastTimer(LiveDisplay& owner) : display(owner) {}
        void timerCallback() override { display.tick(); }
        LiveDisplay& display;
    };

    void tick();
    bool canBeSeen() const;

    const juce::Component& component;
    const int periodMs;
    bool isPaused = false;
    FastTimer fastTimer{*this};
    juce::SharedResourcePointer<Watch> watch;
};

/** Stores what a display shows, and says whether that changed it. */
template <typename Shown>
bool update(Shown& shown, const Shown& latest)
{
    return !(std::exchange(shown, latest) == latest);
}

/** Rounds a position to the finest step that can be seen, a pixel at the largest zoom, so that a level that only
    creeps does not keep its display painting. */
inline float toVisibleStep(float position)
{
    return std::round(position * 2.0f) / 2.0f;
}
} // namespace zor
