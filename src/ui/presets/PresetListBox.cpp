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
}

void ZOR_PresetListBox::refresh()
{
    const juce::ScopedValueSetter refreshing(isRefreshing, true);
    covers.clear();
    updateContent();

    if (const int row = presets.getCurrentPresetIndex(); row >= 0)
        selectRow(row);
    else
        deselectAllRows();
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

void ZOR_PresetListBox::listBoxItemClicked(int row, const juce::MouseEvent& event)
{
    auto* component = static_cast<ZOR_PresetListBoxComponent*>(getComponentForRowNumber(row));
    if (component != nullptr && zor::isMenuClick(event.mods))
        component->showPresetRowMenu();
}

void ZOR_PresetListBox::selectedRowsChanged(int row)
{
    if (!isRefreshing)
        presets.requestPreset(row);
}
