/*
 * Builds the chips that filter presets and keeps them in step with the preset manager, which holds
 * the selection. A refresh reads the bank names, rebuilds the chips only if the tags differ, and
 * then copies the selection onto them. A click goes the other way, from the chip to the manager. A
 * bank made here adds one chip without a rebuild.
 */
#include "ui/presets/PresetTagCloud.h"

#include "library/FileManager.h"
#include "presets/PresetFiles.h"
#include "presets/PresetManager.h"
#include "ui/controls/Palette.h"
#include "ui/controls/Prompts.h"
#include "ui/presets/Notice.h"

namespace
{
constexpr juce::Point kFirstChip{8, 5};
constexpr int kChipGap = 5;
constexpr int kRowPitch = 30;
constexpr int kRowWidth = 270;
constexpr int kRoomBelowLastRow = 40;
} // namespace

ZOR_PresetTagCloud::ZOR_PresetTagCloud(ZOR_EditorInterface& editor, zor::PackDialogs& dialogs)
    : presets(editor.getPresetManager()), packDialogs(dialogs)
{
    addChildComponent(newBankOverlay);
    setSize(300, 120);
}

void ZOR_PresetTagCloud::paint(juce::Graphics& g)
{
    g.fillAll(kColourBackground);
}

void ZOR_PresetTagCloud::refresh()
{
    auto tags = ZOR_FileManager::getInstance()->getBankNames();
    tags.add(zor::kFavouritesTag);

    // Every load ends here. Chips that are still right stay, since one may be pressed or have its menu open.
    if (tags != getTags())
    {
        chips.clear();
        for (const auto& tag : tags)
            addTagButton(tag);
        flowChips();
    }

    // The states are set without notification, so that copying the selection does not act as a
    // click and write it back.
    for (auto* chip : chips)
        chip->setToggleState(presets.isTagSelected(chip->getButtonText()), juce::dontSendNotification);
}

juce::StringArray ZOR_PresetTagCloud::getTags() const
{
    juce::StringArray tags;
    for (const auto* chip : chips)
        tags.add(chip->getButtonText());
    return tags;
}

void ZOR_PresetTagCloud::addTagButton(const juce::String& tag)
{
    auto* chip = chips.add(std::make_unique<ZOR_TagButton>(tag));
    // The chip has already flipped when this runs, so its toggle state is the new one.
    chip->onToggle = [this, chip] { presets.setTagSelected(chip->getButtonText(), chip->getToggleState()); };
    chip->onMenuClick = [this, chip] { showChipMenu(*chip); };
    addAndMakeVisible(chip);
}

void ZOR_PresetTagCloud::flowChips()
{
    auto next = kFirstChip;
    for (auto* chip : chips)
    {
        const int advance = chip->getWidth() + kChipGap;
        // The width counted includes the gap after the chip. With chips 80 wide, each advance is
        // 85: three reach 255 and fit, while a fourth would reach 340 and starts the next row at
        // {8, 35}.
        if (next.x - kFirstChip.x + advance >= kRowWidth)
            next = {kFirstChip.x, next.y + kRowPitch};

        chip->setTopLeftPosition(next);
        next.x += advance;
    }
    // The height grows but never shrinks here. Three rows need 65 + 40 = 105 and leave the initial
    // 120; a fourth needs 135.
    setSize(getWidth(), std::max(getHeight(), next.y + kRoomBelowLastRow));
}

void ZOR_PresetTagCloud::showChipMenu(ZOR_TagButton& chip)
{
    // The menu opens asynchronously, and a refresh may delete the chip before an item is chosen.
    // The action therefore keeps its own copy of the bank's name and a pointer that turns null
    // with the cloud.
    const auto forBank = [cloud = SafePointer(this), bank = chip.getButtonText()](auto dialog)
    {
        return [=]
        {
            if (cloud != nullptr)
                std::invoke(dialog, cloud->packDialogs, bank);
        };
    };

    juce::PopupMenu menu;
    menu.addItem("Export Pack", forBank(&zor::PackDialogs::exportBank));
    menu.addSeparator();
    menu.addItem("Read help on how to export a pack", [] { zor::followLink(Link::packHelp); });
    menu.addItem("Update the cover image...", forBank(&zor::PackDialogs::addBankImage));
    menu.showMenuAsync(juce::PopupMenu::Options().withTargetComponent(chip));
}

void ZOR_PresetTagCloud::addBank(const juce::String& name)
{
    if (!zor::isValidBankName(name))
        return;

    if (const auto made = zor::createBank(name); made.failed())
        return zor::showFailure("The bank could not be made.", made);

    // The new chip lands after the favourites. The next refresh lists the favourites last, finds
    // the order different and rebuilds.
    if (!getTags().contains(name))
    {
        addTagButton(name);
        flowChips();
    }
}
