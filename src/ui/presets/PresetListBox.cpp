#include "ui/presets/PresetListBox.h"

#include "platform/ImageDecoding.h"
#include "presets/packs/BankExportManager.h"
#include "ui/controls/MenuClick.h"
#include "ui/presets/PresetListBoxComponent.h"

namespace
{
constexpr int kRowHeight = 60;
} // namespace

ZOR_PresetListBox::ZOR_PresetListBox(ZOR_EditorInterface& editor)
    : ListBox("preset listbox"), presets(editor.getPresetManager())
{
    setRowHeight(kRowHeight);
    setModel(this);
    addMouseListener(&pressEnd, true);
}

void ZOR_PresetListBox::refresh()
{
    covers.clear();
    updateContent();
    selectCurrentPreset();
}

/** A row that shows at all is chosen where it stands: the list would otherwise scroll under the pointer, as after a
    rename that sorts the current preset into a row that the list shows only in part. */
void ZOR_PresetListBox::selectCurrentPreset()
{
    const juce::ScopedValueSetter refreshing(isRefreshing, true);
    const int row = presets.getCurrentPresetIndex();
    if (row < 0)
        return deselectAllRows();

    const auto& view = *getViewport();
    const juce::Range shown(view.getViewPositionY(), view.getViewPositionY() + view.getViewHeight());
    selectRow(row, shown.intersects({row * getRowHeight(), (row + 1) * getRowHeight()}));
}

void ZOR_PresetListBox::commitNameByPress(const std::function<void()>& commit)
{
    const SafePointer self(this);
    const auto pressed = findPresetUnderPointer();
    commit();

    // The manager has its new order already. Shown at once, the rows and the press agree on what lies where.
    if (self == nullptr)
        return;
    pressedPreset = pressed;
    if (pressed.has_value())
        refresh();
}

/** The preset whose row or star a press has just begun on, as the list shows it now. */
std::optional<juce::File> ZOR_PresetListBox::findPresetUnderPointer() const
{
    // A field also commits when the focus goes elsewhere, with the pointer anywhere.
    const auto pointer = juce::Desktop::getInstance().getMainMouseSource();
    if (!pointer.isDragging())
        return std::nullopt;

    for (auto* component = pointer.getComponentUnderMouse(); component != nullptr && component != this;
         component = component->getParentComponent())
        if (const auto* preset = presets.getFilteredPreset(getRowNumberOfComponent(component)))
            return preset->file;
    return std::nullopt;
}

int ZOR_PresetListBox::findRow(const juce::File& preset) const
{
    for (int row = 0; const auto* listed = presets.getFilteredPreset(row); ++row)
        if (listed->file == preset)
            return row;
    return -1;
}

void ZOR_PresetListBox::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::black);
}

/** When a menu closes, the window hands the keys back to the list, which had them when the menu opened. "Rename.." has
    opened a name's editor since, and that is where the keys belong: it is modal until the name is given. */
void ZOR_PresetListBox::focusGained(FocusChangeType)
{
    if (auto* name = dynamic_cast<juce::Label*>(getCurrentlyModalComponent()); name != nullptr && isParentOf(name))
        if (auto* field = name->getCurrentTextEditor())
            field->grabKeyboardFocus();
}

int ZOR_PresetListBox::getNumRows()
{
    return presets.getNumFilteredPresets();
}

juce::Component* ZOR_PresetListBox::refreshComponentForRow(int row, bool isSelected, juce::Component* existing)
{
    std::unique_ptr<ZOR_PresetListBoxComponent> component(static_cast<ZOR_PresetListBoxComponent*>(existing));
    const auto* preset = presets.getFilteredPreset(row);
    if (preset == nullptr)
        return nullptr;

    if (component == nullptr)
        component = std::make_unique<ZOR_PresetListBoxComponent>(presets);
    component->show(row, *preset, getCover(preset->bank), isSelected);
    return component.release();
}

const juce::Image& ZOR_PresetListBox::getCover(const juce::String& bank)
{
    const auto [entry, isNew] = covers.try_emplace(bank);
    if (isNew)
        entry->second = zor::decodeImage(zor::bankImageFile(bank));
    return entry->second;
}

/** Follows the framework's own selection for the click, whether it came with the press or with the release. */
void ZOR_PresetListBox::listBoxItemClicked(int row, const juce::MouseEvent& event)
{
    // The row under the pointer may show another preset than it did when the press began, or the one already chosen.
    if (pressedPreset.has_value())
    {
        row = findRow(*pressedPreset);
        if (row < 0)
            selectCurrentPreset();
        else if (!isRowSelected(row))
            selectRow(row);
    }

    auto* component = static_cast<ZOR_PresetListBoxComponent*>(getComponentForRowNumber(row));
    if (component != nullptr && zor::isMenuClick(event.mods))
        component->showPresetRowMenu();
}

void ZOR_PresetListBox::selectedRowsChanged(int row)
{
    if (isRefreshing)
        return;

    // A press that committed a name chooses the preset that it began on, once it has clicked. The renamed one has a new
    // file, and stays.
    if (pressedPreset.has_value() && findRow(*pressedPreset) != row)
        return;

    presets.requestPreset(row);
}
