#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace test
{
/** A pointer whose events enter the framework where the window system's do, so hit tests, hovering, listeners and
    click counts are the real ones. It keeps its own clock: only `doubleClick` ever makes a double-click.

    The component must be in a window. A position is in its coordinates; without one, its centre is meant. The buttons
    of a press may name keys too, such as control: they are held until the button has come up. */
class Mouse
{
public:
    using Position = std::optional<juce::Point<int>>;

    ~Mouse() { juce::ModifierKeys::currentModifiers = {}; }

    void moveTo(juce::Component& component, Position position = {})
    {
        window = component.getTopLevelComponent();
        const auto local = position.value_or(component.getLocalBounds().getCentre());
        where = window->getLocalPoint(&component, local.toFloat());
        send();
    }

    void moveBy(int x, int y)
    {
        where += juce::Point(x, y).toFloat();
        send();
    }

    void press(juce::Component& component, Position position = {}, int buttons = juce::ModifierKeys::leftButtonModifier)
    {
        time += juce::RelativeTime::seconds(2.0);
        moveTo(component, position);
        setButtons(buttons);
    }

    void release()
    {
        setButtons(held.withoutMouseButtons().getRawFlags());
        juce::ModifierKeys::currentModifiers = held = {};
    }

    void click(juce::Component& component, Position position = {}, int buttons = juce::ModifierKeys::leftButtonModifier)
    {
        press(component, position, buttons);
        release();
    }

    void doubleClick(juce::Component& component, Position position = {})
    {
        click(component, position);
        setButtons(juce::ModifierKeys::leftButtonModifier);
        release();
    }

    void drag(juce::Component& component, Position from, juce::Point<int> distance)
    {
        press(component, from);
        moveBy(distance.x, distance.y);
        release();
    }

    void wheel(juce::Component& component, float deltaY)
    {
        moveTo(component);
        window->getPeer()->handleMouseWheel(juce::MouseInputSource::InputSourceType::mouse, where,
                                            time.toMilliseconds(), {0.0f, deltaY, false, false, false});
    }

private:
    void setButtons(int buttons)
    {
        juce::ModifierKeys::currentModifiers = held = buttons;
        send();
    }

    void send()
    {
        time += juce::RelativeTime::milliseconds(1);
        if (auto* peer = window != nullptr ? window->getPeer() : nullptr)
            peer->handleMouseEvent(juce::MouseInputSource::InputSourceType::mouse, where, held,
                                   juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                   time.toMilliseconds());
    }

    juce::Component::SafePointer<juce::Component> window;
    juce::Point<float> where;
    juce::ModifierKeys held;
    juce::Time time = juce::Time::getCurrentTime();
};
} // namespace test
