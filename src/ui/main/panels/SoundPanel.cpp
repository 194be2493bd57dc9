/*
 * Shows one of three pages under a row of tabs and cross-fades when a tab is selected. The
 * constructor asks the model manager for the remembered page name and shows the page whose tab
 * bears it; selectPage stores the chosen tab's name under the same key. Tabs and pages are matched
 * by index alone, so both must keep the same order.
 */
#include "ui/main/panels/SoundPanel.h"

#include "params/ModelManager.h"
#include "ui/controls/Lines.h"
#include "ui/controls/Placement.h"
#include "ui/main/panels/PanelFrame.h"

namespace
{
constexpr int kPageY = 60;
constexpr int kFadeInMs = 300;
constexpr int kFadeOutMs = 200;
constexpr float kFadeInFromAlpha = 0.5f;
constexpr double kFadeStartSpeed = 0.3;
} // namespace

ZOR_SoundPanel::ZOR_SoundPanel(ZOR_EditorInterface& owner)
    : editor(owner), synthPage(owner), samplerPage(owner), vmoxPage(owner), lowerPanel(owner)
{
    setSize(420, 590);
    zor::place(*this, tabRow, 150, 0);
    zor::place(*this, lowerPanel, 0, getHeight() - lowerPanel.getHeight());

    const auto remembered = editor.getModelManager().getValue(ZOR_ModelManager::kSoundPageKey);
    for (size_t index = 0; index < pages.size(); ++index)
    {
        // A stored text that matches no tab name leaves the tabs off and the pages hidden until
        // one is selected.
        const bool isShown = tabRow.tabs[index].getName() == remembered;
        tabRow.tabs[index].setToggleState(isShown, juce::dontSendNotification);
        zor::place(*this, *pages[index], 0, kPageY);
        pages[index]->setVisible(isShown);
    }

    tabRow.onSelect = [this](size_t index) { selectPage(index); };
    samplerPage.addActionListener(this);
}

void ZOR_SoundPanel::selectPage(size_t selected)
{
    auto& animator = juce::Desktop::getInstance().getAnimator();
    for (auto* page : pages)
    {
        // A page that is out of sight stays so: fading it out would first bring it back.
        if (page == pages[selected])
        {
            page->setAlpha(kFadeInFromAlpha);
            // The animator fades a snapshot and hides the page itself until the end, so a page in
            // mid-fade reports that it is not visible. That is why the branch below asks
            // isAnimating as well.
            animator.animateComponent(page, page->getBounds(), 1.0f, kFadeInMs, true, kFadeStartSpeed, 1.0);
        }
        else if (page->isVisible() || animator.isAnimating(page))
            animator.animateComponent(page, page->getBounds(), 0.0f, kFadeOutMs, true, kFadeStartSpeed, 1.0);
    }
    editor.getModelManager().setValue(ZOR_ModelManager::kSoundPageKey, tabRow.tabs[selected].getName());
}

void ZOR_SoundPanel::paint(juce::Graphics& g)
{
    zor::drawPanelFrame(g, getLocalBounds(), {.title = "sound"});
    g.setColour(kColourLine);
    zor::fillLine(g, {0, kPageY - 1, getWidth(), 1});
}
