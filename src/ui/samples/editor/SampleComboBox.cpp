/*
 * A combo box that keeps no items: a click goes to the browser callback or builds a menu from the
 * library, and the up and down keys step through the library. Choices leave through the function
 * members, which the owner has to set before the box is used, as calling an empty one throws.
 * showSample stores the uuid that the next step counts from, so the owner has to call it when the
 * sample changes.
 */
#include "ui/samples/editor/SampleComboBox.h"

#include "library/SampleManager.h"
#include "library/database/PersistentStore.h"
#include "ui/samples/editor/SampleMenuItem.h"

#include <unordered_set>

namespace
{
constexpr float kFocusRingAlpha = 0.6f;
constexpr float kFocusRingCornerSize = 3.0f;
constexpr float kFocusRingThickness = 1.0f;
} // namespace

ZOR_SampleComboBox::ZOR_SampleComboBox(ZOR_EditorInterface& owner) : ComboBox("No Sample Selected"), editor(owner)
{
    setLookAndFeel(&look);
}

ZOR_SampleComboBox::~ZOR_SampleComboBox()
{
    // The desktop keeps a plain pointer to the listener, so it has to go even if the box is
    // destroyed while it has the focus. The look is a member too and is detached before it is
    // destroyed.
    juce::Desktop::getInstance().removeGlobalMouseListener(&clickElsewhere);
    setLookAndFeel(nullptr);
}

void ZOR_SampleComboBox::paint(juce::Graphics& g)
{
    // The label is all that there is, but for the ring that says where the arrow keys go.
    if (!hasKeyboardFocus(false))
        return;

    g.setColour(kColourSamplerOrange.withAlpha(kFocusRingAlpha));
    g.drawRoundedRectangle(getLocalBounds().toFloat().reduced(kFocusRingThickness / 2.0f), kFocusRingCornerSize,
                           kFocusRingThickness);
}

void ZOR_SampleComboBox::focusGained(FocusChangeType cause)
{
    juce::Desktop::getInstance().addGlobalMouseListener(&clickElsewhere);
    ComboBox::focusGained(cause);
}

void ZOR_SampleComboBox::focusLost(FocusChangeType cause)
{
    juce::Desktop::getInstance().removeGlobalMouseListener(&clickElsewhere);
    ComboBox::focusLost(cause);
}

// While the box has the focus this hears clicks on all components of the application. Those on the
// box itself or on a child, such as its label, leave the focus alone.
void ZOR_SampleComboBox::ClickElsewhere::mouseDown(const juce::MouseEvent& event)
{
    // What was clicked has taken the keys already if it wanted them; otherwise they go back to the window.
    if (event.eventComponent != &box && !box.isParentOf(event.eventComponent))
        box.giveAwayKeyboardFocus();
}

void ZOR_SampleComboBox::showSample(const juce::String& text, const juce::String& uuid)
{
    // This reports a state and is not a choice by the user, so no change notification goes out.
    setText(text.isNotEmpty() ? text : "Select Samples Here", juce::dontSendNotification);
    shownUuid = uuid;
}

juce::PopupMenu::Item ZOR_SampleComboBox::itemFor(const juce::String& text, const juce::String& uuid)
{
    // The uuid is copied into the action, which runs after this call has returned.
    return juce::PopupMenu::Item(text).setAction([this, uuid] { onChooseSample(uuid); });
}

juce::PopupMenu ZOR_SampleComboBox::buildRecentMenu()
{
    juce::PopupMenu menu;
    for (int place = 0; const auto& sample : ZOR_PersistentStore::getInstance()->getRecentSamples())
        menu.addItem(juce::String(++place) + ".  " + sample.name, [this, sample] { onChooseRecent(sample); });
    return menu;
}

juce::PopupMenu ZOR_SampleComboBox::buildPopMenu()
{
    auto& engine = editor.getLevelManager();
    const auto favouriteUuids = ZOR_PersistentStore::getInstance()->getFavouriteUuids();
    const std::unordered_set<juce::String> favourites(favouriteUuids.begin(), favouriteUuids.end());

    auto tags = engine.getTagNames();
    std::unordered_map<juce::String, juce::PopupMenu> menusByTag;
    juce::PopupMenu favouritesMenu;

    for (const auto samples = editor.getSampleManager().getSamples(); const auto& sample : *samples)
    {
        // Has to come before the lookup below, which creates the menu. A tag that the engine does
        // not list is thus added at its first sample, behind the listed ones.
        if (!menusByTag.contains(sample.primaryTag))
            tags.addIfNotAlreadyThere(sample.primaryTag);

        auto& tagMenu = menusByTag[sample.primaryTag];
        const auto file = ZOR_SampleManager::getSampleFile(sample);
        const bool isFavourite = favourites.contains(sample.uuid);
        // Builds a new item at each call, since a favourite stands in two menus and each of them
        // needs a component of its own.
        const auto entry = [&]
        {
            return itemFor(sample.name, sample.uuid)
                .setCustomComponent(new ZOR_SampleMenuItem(engine, sample, file, isFavourite));
        };

        const bool exists = file.existsAsFile();
        // A sample without its file keeps its action, so it can still be chosen, but it is left
        // out of the favourites.
        tagMenu.addItem(exists ? entry() : itemFor(sample.name + " - missing!", sample.uuid));
        if (exists && isFavourite)
            favouritesMenu.addItem(entry());
    }

    juce::PopupMenu menu;
    menu.addSubMenu("Recent samples", buildRecentMenu());
    menu.addSubMenu("Favorites", favouritesMenu, favouritesMenu.getNumItems() > 0);
    menu.addSeparator();
    // A tag without samples gets an empty menu here. The menus can be moved out because the map is
    // not read again.
    for (const auto& tag : tags)
        menu.addSubMenu(tag, std::move(menusByTag[tag]));

    if (engine.hasSample())
    {
        menu.addSeparator();
        menu.addItem("Clear current sample", onClearSample);
    }
    menu.addSeparator();
    menu.addItem("Import samples", onImportSamples);
    return menu;
}

void ZOR_SampleComboBox::showPopup()
{
    hidePopup(); // the base class thinks that its own menu is about to open
    // The menu opens asynchronously and its actions point to this box, so the deletion check
    // dismisses it if the box goes first.
    if (!openBrowser || !openBrowser())
        buildPopMenu().showMenuAsync(
            juce::PopupMenu::Options().withTargetComponent(this).withDeletionCheck(*this).withMinimumWidth(getWidth()));
}

bool ZOR_SampleComboBox::keyPressed(const juce::KeyPress& key)
{
    if (key != juce::KeyPress::upKey && key != juce::KeyPress::downKey)
        return ComboBox::keyPressed(key);

    // Both keys count as handled even at the ends of the library, so they are not passed on to the
    // parent.
    step(key == juce::KeyPress::upKey ? -1 : 1);
    return true;
}

void ZOR_SampleComboBox::step(int direction)
{
    const auto& library = editor.getSampleManager();
    // A uuid that is not in the library counts as -1, so down goes to row 0. Up from row 0 asks
    // for row -1, and the step relies on getSample answering an index out of range with an empty
    // uuid.
    const auto uuid = library.getSample(library.indexOfUuid(shownUuid).value_or(-1) + direction).uuid;
    if (uuid.isEmpty())
        return;

    onChooseSample(uuid);
    // If the chosen file is missing, the sampler still holds the sample it had before, and that
    // one should not be heard.
    if (!library.getMissingUuid())
        editor.getLevelManager().previewCurrentSample();
}
