/*
 * Keeps the keyboard focus within an overlay while it shows. A listener reports when the overlay
 * appears and when the focus moves; it remembers which part had the focus, and reclaims it from
 * anything the overlay covers. Keys that no part uses arrive in keyPressed, which either moves the
 * focus, swallows the key or lets it pass.
 */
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
    // The listener is a member and is gone before the Component base class is destroyed, so
    // neither list may still point to it.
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
    if (parent == nullptr || &other == this || isParentOf(&other) || (&other != parent && !parent->isParentOf(&other)))
        return false;

    if (&other != parent)
    {
        // Climbs to the sibling that contains `other`. The climb ends because the check above has
        // shown that the parent is an ancestor.
        const auto* holder = &other;
        while (holder->getParentComponent() != parent)
            holder = holder->getParentComponent();
        // A higher index is further in front.
        if (parent->getIndexOfChildComponent(holder) > parent->getIndexOfChildComponent(this))
            return false;
    }
    return getBounds().intersects(parent->getLocalArea(&other, other.getLocalBounds()));
}

void Overlay::Watch::globalFocusChanged(juce::Component* focused)
{
    if (focused == nullptr || !overlay.isShowing())
        return;
    if (overlay.isParentOf(focused))
        overlay.lastPart = focused;
    else if (overlay.covers(*focused))
        overlay.takeKeysBack();
}

/** To the part of its own that had them last, such as the field that a name was being typed into. */
void Overlay::takeKeysBack()
{
    if (lastPart != nullptr && lastPart->isShowing() && isParentOf(lastPart))
        lastPart->grabKeyboardFocus();
    else
        grabKeyboardFocus();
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

    // With the overlay itself focused, Tab enters at the first part and Shift-Tab at the last.
    const auto parts = NoDefaultFocus().getAllComponents(this);
    if (!parts.empty())
        (forwards ? parts.front() : parts.back())->grabKeyboardFocus();
}
} // namespace zor
