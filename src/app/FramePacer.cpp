#include "app/FramePacer.h"

#include "platform/WindowSystem.h"

namespace zor
{
namespace
{
constexpr double kActiveHertz = 60.0;
constexpr double kRestingHertz = 8.0;
constexpr double kStillBeforeRestMs = 1000.0;

// The framework lets a window's drawing buffer go after three seconds without a paint.
constexpr double kKeepAliveMs = 2000.0;

// The window system resets the rate whenever it moves or restacks the window, and does not always say so.
constexpr double kRenewRateMs = 2000.0;

double nowMs()
{
    return juce::Time::getMillisecondCounterHiRes();
}
} // namespace

FramePacer::FramePacer(juce::Component& topLevelWindow) : window(topLevelWindow)
{
    window.addMouseListener(this, true);
    window.addKeyListener(this);
}

FramePacer::~FramePacer()
{
    window.removeKeyListener(this);
    window.removeMouseListener(this);
}

bool FramePacer::keyStateChanged(bool, juce::Component*)
{
    wake();
    return false;
}

void FramePacer::onFrame()
{
    keepBufferAlive();
    if (wasPainted.exchange(false))
        wake();
    else if (lastActivityMs > 0.0 && nowMs() - lastActivityMs > kStillBeforeRestMs)
        setRate(kRestingHertz);
}

void FramePacer::keepBufferAlive()
{
    if (nowMs() - lastKeepAliveMs < kKeepAliveMs)
        return;

    // The top right pixel belongs to the menu bar, whose paint does not count as the content's.
    lastKeepAliveMs = nowMs();
    window.repaint(window.getWidth() - 1, 0, 1, 1);
}

void FramePacer::wake()
{
    lastActivityMs = nowMs();
    setRate(kActiveHertz);
}

void FramePacer::setRate(double hertz)
{
    auto* peer = window.getPeer();
    if (peer == nullptr || (hertz == rate && nowMs() - lastRateChangeMs < kRenewRateMs))
        return;

    rate = hertz;
    lastRateChangeMs = nowMs();
    limitFrameRate(*peer, hertz);
}
} // namespace zor
