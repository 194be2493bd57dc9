#pragma once

#include "interfaces/EditorInterface.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace zor
{
/** The clock of a display that follows the engine. Message thread only.

    It has no timer: it rides on the window's frames, so a display never wakes the program, and all displays of one
    period are painted in the same frame. One that cannot be seen is not asked at all. */
class LiveDisplay : public ZOR_Component
{
public:
    explicit LiveDisplay(juce::Component& display, int refreshPeriodMs);

    void startAnimation() override { isPaused = false; }
    void stopAnimation() override { isPaused = true; }

protected:
    /** Reads the engine and repaints what has changed. Returns whether anything has. */
    virtual bool refresh() = 0;

    void setPeriod(int milliseconds) { periodMs = static_cast<juce::uint32>(milliseconds); }

private:
    void onFrame();
    bool isHidden() const;

    const juce::Component& component;
    juce::uint32 periodMs;
    juce::uint32 lastPeriod = 0;
    juce::uint32 lastWindowCheck = 0;
    bool isPaused = false;
    bool isWindowMinimised = false;
    juce::VBlankAttachment frames;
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
