#include "ui/controls/Overlay.h"

#include "ui/controls/Keys.h"

namespace zor
{
Overlay::Overlay()
{
    setWantsKeyboardFocus(true);
    setFocusContainerType(FocusContainerType::keyboardFocusContainer);
    addComponentListener(&watch);
    juce::Desktop::getInstance().addFocusChangeListener(&watch);
}

Overlay::~Overlay()
{
    juce::Desktop::getInstance().removeFocusChangeListener(&watch);
    removeComponentListener(&watch);
}

std::unique_ptr<juce::ComponentTraverser> Overlay::createKeyboardFocusTraverser()
{
    return std::make_unique<NoDefaultFocus>();
}

void Overlay::takeKeys()
{
    if (isShowing() && !hasKeyboardFocus(true))
        grabKeyboardFocus();
}

bool Overlay::covers(const juce::Component& other) const
{
    const auto* parent = getParentComponent();
    if (parent == nullptr || &other == this || isParentOf(&other))
        return false;
    if (&other == parent)
        return true;
    if (!parent->isParentOf(&other))
        return false;

    const auto* holder = &other;
    while (holder->getParentComponent() != parent)
        holder = holder->getParentComponent();
    return parent->getIndexOfChildComponent(holder) < parent->getIndexOfChildComponent(this);
}

void Overlay::Watch::globalFocusChanged(juce::Component* focused)
{
    if (focused != nullptr && overlay.isShowing() && overlay.covers(*focused))
        overlay.grabKeyboardFocus();
}

bool Overlay::keyPressed(const juce::KeyPress& key)
{
    if (key.isKeyCode(juce::KeyPress::tabKey))
        moveKeysOn(!key.getModifiers().isShiftDown());
    return !isPlayingKey(key);
}

/** As the framework's Tab does, but round its own parts only: from the overlay itself it would go on behind. */
void Overlay::moveKeysOn(bool forwards)
{
    if (auto* focused = getCurrentlyFocusedComponent(); focused != nullptr && focused != this && isParentOf(focused))
        return focused->moveKeyboardFocusToSibling(forwards);

    const auto parts = NoDefaultFocus().getAllComponents(this);
    if (!parts.empty())
        (forwards ? parts.front() : parts.back())->grabKeyboardFocus();
}
} // namespace zor
