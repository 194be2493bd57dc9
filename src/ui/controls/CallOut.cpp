/*
 * Launches a call-out box aimed near a button, in the window's own coordinates, and fades it in.
 */
#include "ui/controls/CallOut.h"

namespace
{
constexpr juce::Point<int> kTargetOffset{44, -5};
constexpr int kFadeInMs = 200;
} // namespace

juce::CallOutBox& zor::launchCallOut(std::unique_ptr<juce::Component> content, const juce::Component& button,
                                     juce::Component& window)
{
    const auto target = window.getLocalArea(&button, button.getLocalBounds()) + kTargetOffset;
    auto& box = juce::CallOutBox::launchAsynchronously(std::move(content), target, &window);
    box.setDismissalMouseClicksAreAlwaysConsumed(true);
    // fadeIn skips a component that is already visible and opaque, so the box is made transparent
    // first.
    box.setAlpha(0.0f);
    juce::Desktop::getInstance().getAnimator().fadeIn(&box, kFadeInMs);
    return box;
}
