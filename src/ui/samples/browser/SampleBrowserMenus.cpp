// The gear, folder and row menus of ZOR_SampleBrowserPanel.

#include "library/imported/ImportedLibraryTask.h"
#include "params/ModelManager.h"
#include "ui/controls/Prompts.h"
#include "ui/samples/browser/SampleBrowserPanel.h"

using zor::browser::addSwitchItem;

// Takes the menu by value because it rewrites the actions before showing it. `below` is in the
// panel's coordinates. The iterator visits top-level items only, so an action inside a submenu
// would stay unguarded.
void ZOR_SampleBrowserPanel::showPanelMenu(juce::PopupMenu menu, juce::Rectangle<int> below, int minimumWidth)
{
    // An action runs a message after its menu has closed, and by then the panel may be gone.
    for (juce::PopupMenu::MenuItemIterator items(menu); items.next();)
        if (auto& action = items.getItem().action)
            action = [self = SafePointer<Component>(this), unguarded = action]
            {
                if (self != nullptr)
                    unguarded();
            };

    menu.setLookAndFeel(&menuLookAndFeel);
    menu.showMenuAsync(juce::PopupMenu::Options()
                           .withTargetComponent(getParentComponent())
                           .withTargetScreenArea(localAreaToGlobal(below))
                           .withMinimumWidth(minimumWidth)
                           .withPreferredPopupDirection(juce::PopupMenu::Options::PopupDirection::downwards));
}

void ZOR_SampleBrowserPanel::addRescanItem(juce::PopupMenu& menu)
{
    // Greyed out while the import task is active, as it was when the menu was built.
    menu.addItem("Re-scan...", !importTask.isActive(), false, [this] { importTask.rescanImportedFolder(); });
}

void ZOR_SampleBrowserPanel::showGearMenu()
{
    // Static because the sort actions keep a reference to an element and run after this function
    // has returned.
    static constexpr std::pair<const char*, SortMode> kOrders[]{
        {"Sort by Name", SortMode::name}, {"Sort by Key", SortMode::key}, {"Sort by Length", SortMode::length}};

    juce::PopupMenu menu;
    for (const auto& order : kOrders)
        menu.addItem(order.first, true, filter.sortMode == order.second, [this, &order] { sortBy(order.second); });

    menu.addSeparator();
    // The switch shows the state at the time the menu opens, while the action reads it again when
    // it is clicked.
    addSwitchItem(menu, "Show Tags in Rows", list.showsTags(), [this] { list.setShowsTags(!list.showsTags()); });

    menu.addSeparator();
    menu.addItem("Import Samples...", onImportSamples);
    menu.addItem("Clear Current Sample", editor.getLevelManager().hasSample(), false, onClearSample);

    menu.addSeparator();
    // Read once and captured, so a click sets the opposite of what the switch showed, even if the
    // setting has changed in the meantime.
    const bool copies = editor.getModelManager().getBool(Setting::copyImportedSamples);
    addSwitchItem(menu, "Copy Imported Samples", copies,
                  [this, copies] { editor.getModelManager().set(Setting::copyImportedSamples, !copies); });
    menu.addItem("Set Import Folder Location...", onSetImportFolder);
    addRescanItem(menu);
    showPanelMenu(menu, layout.gearButton);
}

// An empty folder name stands for all the user's samples, both in the label and in the filter that
// the action sets. The name is copied into the action, as `folder` belongs to a list that is local
// to showFolderMenu().
void ZOR_SampleBrowserPanel::addFolderItem(juce::PopupMenu& menu, const zor::BrowserList::Folder& folder)
{
    auto item = juce::PopupMenu::Item(folder.name.isEmpty() ? "All My Samples" : folder.name)
                    .setTicked(filter.source == Source::user && filter.folder == folder.name)
                    .setAction([this, name = folder.name] { selectSource(Source::user, name); });
    // MenuLookAndFeel draws this text at the right of the row, so the number of samples appears
    // where other menus have a shortcut.
    item.shortcutKeyDescription = juce::String(folder.numSamples);
    menu.addItem(std::move(item));
}

void ZOR_SampleBrowserPanel::showFolderMenu()
{
    // The first entry is the one for all samples and goes above the separator. This function
    // counts on it being there, even when the user has no folders.
    const auto folders = samples.getFolders();

    juce::PopupMenu menu;
    addFolderItem(menu, folders.front());
    menu.addSeparator();
    for (const auto& folder : std::span(folders).subspan(1))
        addFolderItem(menu, folder);
    // A size of 1 means that just the entry for all samples exists, so a disabled line fills the
    // section.
    if (folders.size() == 1)
        menu.addItem("No folders yet", false, false, nullptr);

    menu.addSeparator();
    menu.addItem("Show Imported Folder",
                 [] { zor::showInFileBrowser(ZOR_FileManager::getInstance()->getImportedFolder()); });
    addRescanItem(menu);
    showPanelMenu(menu, layout.userTab, layout.userTab.getWidth());
}

void ZOR_SampleBrowserPanel::showRowMenu(const zor::BrowserEntry& entry, juce::Rectangle<int> button)
{
    const auto file = ZOR_SampleManager::getSampleFile(entry.descriptor);

    juce::PopupMenu menu;
    // The actions hold the file and the uuid instead of the entry, which is a reference and need
    // not live as long as the menu.
    menu.addItem("Show File", file.existsAsFile(), false, [file] { zor::showInFileBrowser(file); });
    menu.addItem("Edit Tags", [this, uuid = entry.descriptor.uuid] { tagEditor.show(uuid, layout.card); });
    showPanelMenu(menu, button);
}
