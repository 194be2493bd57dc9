#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

namespace zor
{
/** Lets a window rest. The framework wakes for every frame of the screen whether or not there is anything to paint,
    which is most of what a silent instrument costs. So a window that has stood still for a while drops to a few
    frames a second, until the pointer, a key or its next paint wakes it.

    It also keeps the window's drawing buffer alive. The framework lets that go after three seconds without a
    paint, and the paint that makes it anew moves the window to where it already is; the window manager's answer
    closes any menu that the same click has just opened, as a drag of the title bar would. A tap on a touchpad
    then opens nothing. So a single pixel of the window is painted a little more often than that. Message thread. */
class FramePacer : private juce::MouseListener, private juce::KeyListener
{
public:
    explicit FramePacer(juce::Component& topLevelWindow);
    ~FramePacer() override;

    /** The window's content calls this when it is painted, which may be on the OpenGL thread. */
    void notePaint() { wasPainted = true; }

private:
    void mouseEnter(const juce::MouseEvent&) override { wake(); }
    void mouseMove(const juce::MouseEvent&) override { wake(); }
    void mouseDown(const juce::MouseEvent&) override { wake(); }
    void mouseDrag(const juce::MouseEvent&) override { wake(); }
    void mouseUp(const juce::MouseEvent&) override { wake(); }
    void mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails&) override { wake(); }
    bool keyPressed(const juce::KeyPress&, juce::Component*) override { return false; }
    bool keyStateChanged(bool, juce::Component*) override;

    void onFrame();
    void wake();
    void setRate(double hertz);
    void keepBufferAlive();

    juce::Component& window;
    std::atomic<bool> wasPainted{false};
    double rate = 0.0;
    double lastActivityMs = 0.0;
    double lastRateChangeMs = 0.0;
    double lastKeepAliveMs = 0.0;
    juce::VBlankAttachment frames{&window, [this] { onFrame(); }};
};
} // namespace zor
