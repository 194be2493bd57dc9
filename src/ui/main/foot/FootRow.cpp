/*
 * Lays out the foot row at fixed pixel positions and answers its three buttons. Glide and settings
 * each build a new pop-up and hand it to a call-out over the main window, while the help button
 * shows a menu that is built afresh on each click. The help line is driven through showHelpText
 * and hideHelpText, which share one label and JUCE's desktop animator.
 */
#include "ui/main/foot/FootRow.h"

#include "ui/controls/CallOut.h"
#include "ui/controls/Placement.h"
#include "ui/main/foot/HelpMenu.h"
#include "ui/main/foot/LegatoWindow.h"
#include "ui/main/foot/SettingsWindow.h"
#include "ui/samples/dialogs/ImportFolderDialog.h"

namespace zor
{
namespace
{
constexpr int kHeight = 20;
constexpr int kHelpFadeMs = 300;
constexpr float kHelpMenuShift = 300.0f;
constexpr auto kIconFirst = ZOR_ImageParameterButton::Layout::iconFirst;
const juce::Colour kColourHelpButton{0xff3a3a3a};
} // namespace

FootRow::FootRow(ZOR_EditorInterface& owner, juce::Component& mainWindow)
    : editor(owner),
      window(mainWindow),
      glideButton(owner, kColourSamplerOrange, Icon(ArtworkData::keys_svg), "glide", kIconFirst, Help::glide),
      settingsButton(owner, kColourSamplerOrange, Icon(ArtworkData::settings_svg), "settings", kIconFirst,
                     Help::settings)
{
    setSize(921, kHeight);
    // The row's empty parts let clicks through to what lies behind; its children still take
    // theirs.
    setInterceptsMouseClicks(false, true);

    helpButton.setColour(juce::TextButton::buttonColourId, kColourHelpButton);
    helpButton.onClick = [this] { helpButtonClicked(); };
    place(*this, helpButton, {901, 0, kHeight, kHeight});

    helpLabel.setJustificationType(juce::Justification::centredRight);
    // The label spans x 61 to 901, across the glide and settings buttons, so it must not take
    // their clicks.
    helpLabel.setInterceptsMouseClicks(false, false);
    place(*this, helpLabel, {61, 0, 840, kHeight});

    glideButton.onClick = [this] { glideClicked(); };
    place(*this, glideButton, {36, 0, 60, kHeight});

    settingsButton.iconScale = 1.25f;
    settingsButton.onClick = [this] { settingsClicked(); };
    place(*this, settingsButton, {106, 0, 84, kHeight});
}

void FootRow::showHelpText(const juce::String& text, bool fadeIn)
{
    auto& animator = juce::Desktop::getInstance().getAnimator();
    // A fade-in still running would go on changing the label's alpha after the new text is set.
    animator.cancelAnimation(&helpLabel, false);

    helpLabel.setText(text, juce::dontSendNotification);
    helpLabel.setAlpha(fadeIn ? 0.0f : 1.0f);
    // fadeOut leaves the label hidden, so alpha alone would not bring it back.
    helpLabel.setVisible(true);
    if (fadeIn)
        animator.animateComponent(&helpLabel, helpLabel.getBounds(), 1.0f, kHelpFadeMs, false, 1.0, 1.0);
}

void FootRow::hideHelpText()
{
    juce::Desktop::getInstance().getAnimator().fadeOut(&helpLabel, kHelpFadeMs);
}

void FootRow::glideClicked()
{
    launchCallOut(std::make_unique<ZOR_LegatoWindow>(editor), glideButton, window);
}

void FootRow::settingsClicked()
{
    auto settings = std::make_unique<TSSettingsWindow>(editor);
    // Has to be set before std::move leaves `settings` null.
    settings->onSetImportFolder = [this] { ZOR_ImportFolderDialog::showOver(window, editor); };
    launchCallOut(std::move(settings), settingsButton, window);
}

void FootRow::helpButtonClicked()
{
    auto menu = buildHelpMenu(editor.getModelManager());
    menu.setLookAndFeel(&helpMenuLookAndFeel);

    // At the zoom shown, which on a small screen is less than the one chosen.
    const auto shift = static_cast<int>(kHelpMenuShift * getApproximateScaleFactorForComponent(&helpButton));
    // The target component also sets the target area, so the shifted area has to come after it.
    // Screen bounds are already zoomed, hence the scaled shift: at 0.8 it is 240 pixels.
    const auto options = juce::PopupMenu::Options()
                             .withTargetComponent(helpButton)
                             .withTargetScreenArea(helpButton.getScreenBounds().translated(-shift, 0))
                             .withDeletionCheck(*this)
                             .withPreferredPopupDirection(juce::PopupMenu::Options::PopupDirection::upwards);

    // Otherwise the click that closes the menu would open it again.
    helpButton.setInterceptsMouseClicks(false, false);
    menu.showMenuAsync(options,
                       [button = SafePointer<juce::Component>(&helpButton)](int)
                       {
                           if (button != nullptr)
                               button.getComponent()->setInterceptsMouseClicks(true, true);
                       });
}
} // namespace zor
