/*
 * Lays out the top bar and ties its buttons to actions: some call a manager directly, others send
 * a command for the bar's listeners to carry out. The preset name is fetched from the preset
 * manager and not taken from messages, which serve messageReceived only as a signal to call
 * showPresetName again.
 */
#include "ui/main/top/TopBar.h"

#include "interfaces/LevelManagerInterface.h"
#include "library/FileManager.h"
#include "params/ParameterManager.h"
#include "presets/PresetManager.h"
#include "ui/controls/Commands.h"
#include "ui/controls/Placement.h"
#include "ui/controls/Prompts.h"

namespace
{
// The menu entry that promises 0 dB resets these parameters to their defaults, so a parameter
// belongs here only if its default is 0 dB.
constexpr std::array kLevelSliders{
    Param::mixerSamplerLevel,  Param::mixerSynthLevel,  Param::mixerVmoxLevel,   Param::distortionOutput,
    Param::outputLevel,        Param::compressorOutput, Param::limiterThreshold, Param::samplerLimiterThreshold,
    Param::compressorThreshold};
}

TSTopBar::TSTopBar(ZOR_EditorInterface& owner)
    : editor(owner), presetMessages(owner.getPresetManager(), *this, Delivery::asynchronous)
{
    using namespace zor::command;
    setSize(1000, 70);

    add(logoButton, kLogoBounds, [this] { sendActionMessage(kShowWelcomePanel); });
    add(presetNameButton, {160, 20, 300, 30}, [this] { sendActionMessage(kShowPresetBrowser); });
    add(webButton, kMakerLogoBounds, [] { zor::followLink(Link::home); });
    // The button keeps the size it already has; only its position is given here. The same goes for
    // "New".
    add(saveButton, saveButton.getBounds().withPosition(543, 30), [this] { sendActionMessage(kShowSaveAsDialog); });
    add(newButton, newButton.getBounds().withPosition(593, 30), [this] { newClicked(); });
    add(menuButton, {500, 24, 23, 23}, [this] { menuClicked(); });
    saveButton.setTooltip("Save Sound");
    newButton.setTooltip("New Sound");

    zor::place(*this, recordStrip, 623, 22);
    // Fills in the name at once, without waiting for a first message.
    showPresetName();
}

void TSTopBar::add(juce::Button& button, juce::Rectangle<int> bounds, std::function<void()> onClick)
{
    button.onClick = std::move(onClick);
    zor::place(*this, button, bounds);
}

juce::PopupMenu TSTopBar::buildOptionsMenu()
{
    // A reference to the shared object itself. The menu items capture it and run after this method
    // has returned, when a local copy would be gone.
    const auto& files = *ZOR_FileManager::getInstance();
    const auto resetLevels = [this]
    {
        for (const auto index : kLevelSliders)
            editor.getParameterManager().resetParameterToDefault(index);
    };

    juce::PopupMenu menu;
    menu.addSectionHeader("Patches");
    menu.addItem("Open Pack folder", [&files] { zor::showInFileBrowser(files.presetsFolder); });
    menu.addItem("Re-scan Pack folder", [this] { editor.getPresetManager().scanPresets(); });
    menu.addItem("Get new Quarvo Packs", [] { zor::followLink(Link::packs); });
    menu.addSeparator();
    menu.addItem("Clear all playing notes", [this] { editor.getLevelManager().allNotesOff(); });
    menu.addItem("Set all level sliders to 0 dB", resetLevels);
    menu.addSectionHeader("Extras");
    menu.addItem("Open \"Bonus Samples\" folder",
                 [&files] { zor::showInFileBrowser(files.dataFolder.getChildFile("Bonus Samples")); });
    return menu;
}

void TSTopBar::menuClicked()
{
    // The call returns at once and the chosen item's action runs later. Several of those actions
    // use this bar, so the deletion check closes the menu if the bar is deleted while it is open.
    buildOptionsMenu().showMenuAsync(
        juce::PopupMenu::Options()
            .withTargetComponent(menuButton)
            .withDeletionCheck(*this)
            .withPreferredPopupDirection(juce::PopupMenu::Options::PopupDirection::downwards));
}

void TSTopBar::newClicked()
{
    editor.getPresetManager().loadDefaultPreset();
    sendActionMessage(zor::command::kHidePresetBrowser);
    // Messages from the preset manager are delivered asynchronously, so the name is brought up to
    // date here, in the same step as the load.
    showPresetName();
}

void TSTopBar::messageReceived(const ZOR_Message& message)
{
    if (message.type == MessageType::presetLoaded || message.type == MessageType::presetListChanged)
        showPresetName();
}

void TSTopBar::showPresetName()
{
    presetNameButton.setText(editor.getPresetManager().getCurrentPreset().name);
}
