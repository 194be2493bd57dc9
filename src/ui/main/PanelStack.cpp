#include "ui/main/PanelStack.h"

namespace zor
{
namespace
{
constexpr float kStartAlpha = 0.3f;
constexpr int kFadeInMs = 300;
constexpr int kFadeOutMs = 230;
constexpr double kFadeInStartSpeed = 0.6;
constexpr double kFadeOutStartSpeed = 0.3;
} // namespace

void PanelStack::pushPanel(std::unique_ptr<Overlay> panel, Kind kind, int y)
{
    editor.stopAnimatedComponents();

    auto& shown = *panels.emplace_back(Entry{std::move(panel), kind}).panel;
    shown.setTopLeftPosition(0, y);
    shown.setAlpha(kStartAlpha);
    window.addAndMakeVisible(shown);

    // The panel itself fades, and not an image of it, so that it takes clicks and keys from the first moment.
    juce::Desktop::getInstance().getAnimator().animateComponent(&shown, shown.getBounds(), 1.0f, kFadeInMs, false,
                                                                kFadeInStartSpeed, 1.0);
}

bool PanelStack::popPanel(Kind kind)
{
    if (!isOnTop(kind))
        return false;

    // An image of the panel goes on fading when the panel is gone.
    auto& panel = *panels.back().panel;
    juce::Desktop::getInstance().getAnimator().animateComponent(&panel, panel.getBounds(), 0.0f, kFadeOutMs, true,
                                                                kFadeOutStartSpeed, 1.0);
    panels.pop_back();
    editor.startAnimatedComponents();
    return true;
}
} // namespace zor
