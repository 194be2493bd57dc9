#include "ui/presets/PresetListBoxComponent.h"

#include "presets/PresetFiles.h"
#include "ui/controls/Placement.h"
#include "ui/presets/Notice.h"
#include "ui/presets/PresetListBox.h"

namespace
{
const juce::Colour kColourSelectedText{0xffdcdcdc};
constexpr zor::Glow kGlowRow{1.0f, 1.0f};
} // namespace

ZOR_PresetListBoxComponent::ZOR_PresetListBoxComponent(ZOR_PresetManager& manager) : presets(manager)
{
    // A press that misses the star and the name's editor goes to the list, which selects the row.
    setInterceptsMouseClicks(false, true);

    nameLabel.onTextChange = [this] { rename(); };
    zor::place(*this, nameLabel, {74, 10, 160, 20});

    star.setWantsKeyboardFocus(false);
    star.onClick = [this] { toggleFavourite(); };
    zor::place(*this, star, {240, 20, 20, 20});
}

void ZOR_PresetListBoxComponent::parentHierarchyChanged()
{
    // It is the list's own row, under this one, that sees the pointer come and go.
    if (auto* listRow = getParentComponent())
        listRow->setRepaintsOnMouseActivity(true);
}

void ZOR_PresetListBoxComponent::show(int listRow, const ZOR_Preset& listed, const juce::Image& cover, bool isSelected)
{
    // Setting the text ends an edit, which a refresh of the same preset must not do.
    if (!nameLabel.isBeingEdited() || listed.file != preset.file)
        nameLabel.setText(listed.name, juce::dontSendNotification);

    row = listRow;
    preset = listed;
    bankImage = cover;
    selected = isSelected;

    star.favourite = preset.favorited;
    nameLabel.setColour(juce::Label::textColourId,
                        selected ? kColourSelectedText.brighter(kGlowRow.hovered) : kColourTextDim);
    repaint();
}

void ZOR_PresetListBoxComponent::paint(juce::Graphics& g)
{
    if (selected)
    {
        g.fillAll(kColourBackground);
        g.setColour(kColourAccentYellow);
        g.drawLine(1.0f, 0.0f, 1.0f, static_cast<float>(getHeight()), 3.0f);
    }

    const bool isHovered = getParentComponent()->isMouseOver(true);
    g.setColour(kGlowRow.brighten(selected ? kColourSelectedText : kColourTextDim, isHovered, false));
    g.setFont(LookAndFeel_ZOR::getTextFont14());
    g.drawText(preset.bank, 80, 30, 150, 20, juce::Justification::centredLeft);

    g.drawImage(bankImage, {20.0f, 10.0f, 40.0f, 40.0f}, juce::RectanglePlacement::centred);
}

void ZOR_PresetListBoxComponent::showPresetRowMenu()
{
    // While the menu is open, this component may be deleted or be given another preset.
    const auto ifStillShown = [self = SafePointer(this), file = preset.file](auto action)
    {
        return [=]
        {
            if (self != nullptr && self->preset.file == file)
                std::invoke(action, *self.getComponent());
        };
    };

    juce::PopupMenu menu;
    menu.addItem("Rename..", ifStillShown([](ZOR_PresetListBoxComponent& self) { self.nameLabel.showEditor(); }));
    menu.addItem("Delete..", ifStillShown(&ZOR_PresetListBoxComponent::deletePreset));

    // It opens just clear of the pointer. Were an item lit from the start, Down and Return would mean "Delete..".
    const auto pointer = juce::Rectangle(4, 4).withCentre(juce::Desktop::getMousePosition());
    menu.showMenuAsync(
        juce::PopupMenu::Options().withTargetComponent(this).withTargetScreenArea(pointer).withDeletionCheck(*this));
}

void ZOR_PresetListBoxComponent::toggleFavourite()
{
    // The star that a press began on may have gone to another row with the name that the press committed.
    if (const auto* list = findParentComponentOfClass<ZOR_PresetListBox>();
        list != nullptr && !list->isPressFor(preset.file))
        return;

    if (const auto saved = presets.savePresetFavourite(row, !star.favourite); saved.failed())
        return zor::showFailure("The favourite could not be saved.", saved);

    star.favourite = !star.favourite;
    star.repaint();
}

void ZOR_PresetListBoxComponent::rename()
{
    const auto newName = nameLabel.getText();
    const auto check = zor::checkPresetName(newName);

    if (check == zor::NameCheck::illegalCharacters)
        zor::showProblem("The patch name contains illegal characters. Try a different name!");
    else if (check == zor::NameCheck::empty)
        zor::showProblem("The patch name is empty. Try giving it a full name!");
    else if (const auto renamed = presets.renamePreset(row, newName); renamed.failed())
        zor::showFailure("The patch could not be renamed.", renamed);
    else
        return;

    nameLabel.setText(preset.name, juce::dontSendNotification);
}

void ZOR_PresetListBoxComponent::deletePreset()
{
    if (const auto deleted = presets.deletePreset(row); deleted.failed())
        zor::showFailure("The patch could not be deleted.", deleted);
}
