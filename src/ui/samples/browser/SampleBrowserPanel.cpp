/*
 * Runs the sample browser as an overlay: it opens and closes the panel, turns clicks and keys into
 * changes of the filter, and keeps rows, status text, footer and waveform up to date. A changed
 * filter goes through filterChanged(), which starts the list afresh, while new or edited entries
 * go through rowsChanged(), which refreshes it in place. While the panel is open, a timer polls
 * for the loaded sample, the preview, the scanner's findings and the user's return to the
 * application. `layout` is the common ground of placing, painting and hit-testing, so resized()
 * has to run before any of them.
 */
#include "ui/samples/browser/SampleBrowserPanel.h"

#include "library/imported/ImportedLibraryTask.h"
#include "ui/controls/LiveDisplay.h"
#include "ui/controls/Placement.h"
#include "ui/controls/Prompts.h"
#include "ui/samples/browser/Drawing.h"

using namespace zor::browser;

namespace
{
constexpr float kScale = 0.8f;
constexpr int kTickMs = 33;
constexpr juce::uint32 kFindingsPeriodMs = 400;
constexpr int kFolderArrowWidth = 34;

/** Files that were still being copied when the user came back have settled by then. */
const juce::RelativeTime kSecondRescanDelay{7.0};
} // namespace

ZOR_SampleBrowserPanel::ZOR_SampleBrowserPanel(ZOR_EditorInterface& owner)
    : editor(owner),
      importTask(owner.getSampleManager().getImportTask()),
      samples(owner.getSampleManager()),
      preview(owner.getLevelManager()),
      libraryMessages(owner.getSampleManager(), *this, Delivery::asynchronous)
{
    setTransform(juce::AffineTransform::scale(kScale));

    for (auto* child : std::initializer_list<Component*>{&waveformStrip, &searchBox, &typeStrip, &styleStrip, &list})
        addAndMakeVisible(child);
    // Added without being made visible; it appears when the row menu asks it to show a sample.
    addChildComponent(tagEditor);

    setUpSearchBox();
    connectChildren();
    samples.onCaughtUp = [this] { showNewEntries(); };
}

ZOR_SampleBrowserPanel::~ZOR_SampleBrowserPanel()
{
    // A child that goes while it has the keys hands them to the panel, which would pass them to a list that is gone.
    giveAwayKeyboardFocus();
}

void ZOR_SampleBrowserPanel::setUpSearchBox()
{
    using Box = juce::TextEditor;
    // The box has no background of its own, as paintSearchField() has already drawn the field
    // beneath it.
    for (const auto id : {Box::backgroundColourId, Box::outlineColourId, Box::focusedOutlineColourId})
        searchBox.setColour(id, juce::Colours::transparentBlack);
    searchBox.setColour(Box::textColourId, kBrightText);
    searchBox.setColour(Box::highlightColourId, withAlpha(kBrightText, 0x40));
    searchBox.setColour(Box::highlightedTextColourId, kBrightText);
    searchBox.setColour(juce::CaretComponent::caretColourId, kBrightText);

    searchBox.setFont(LookAndFeel_ZOR::getTextFont(21.0f));
    searchBox.setJustification(juce::Justification::centredLeft);
    searchBox.setHint("Search your samples", withAlpha(kText, 0x99));

    searchBox.onTextChange = [this]
    {
        if (zor::update(filter.search, searchBox.getText()))
            filterChanged();
    };
    searchBox.onReturnKey = [this] { list.grabKeyboardFocus(); };
    // The first Escape empties the box and a second one closes the browser.
    searchBox.onEscapeKey = [this]
    {
        if (searchBox.isEmpty())
            return close();
        searchBox.clear();
        // clear() does not notify anyone, so the handler is called by hand; without it the rows
        // would still match the old words.
        searchBox.onTextChange();
    };
}

void ZOR_SampleBrowserPanel::connectChildren()
{
    // Both strips share one handler, so a chip is known by its value alone and not by the strip it
    // came from.
    typeStrip.onChipClicked = styleStrip.onChipClicked = [this](const juce::String& value)
    {
        filter.toggleChip(value);
        filterChanged();
    };

    list.onLoad = [this](const zor::BrowserEntry& entry)
    {
        // Copied before loading, so that nothing after the load depends on the reference to the
        // entry.
        const auto uuid = entry.descriptor.uuid;
        onLoadSample(uuid);
        // Brings `currentUuid` up to date now instead of at the next tick. The comparison below
        // then tells whether the sample was really loaded, and one that was not is kept out of the
        // recent ones.
        followCurrentSample();
        if (currentUuid == uuid)
            samples.noteRecent(uuid);
    };
    list.onStarClicked = [this](const zor::BrowserEntry& entry)
    {
        samples.toggleFavourite(entry.descriptor.uuid);
        rowsChanged();
        onFavouritesChanged();
    };
    // The button arrives in the list's coordinates, while showRowMenu() wants the panel's.
    list.onMenuClicked = [this](const auto& entry, auto button) { showRowMenu(entry, getLocalArea(&list, button)); };

    tagEditor.onMenu = [this](auto menu, auto chip) { showPanelMenu(std::move(menu), chip, chip.getWidth()); };
    tagEditor.onEdit = [this](const juce::String& uuid, const TagEditPopup::Edit& edit)
    {
        const auto saved = samples.editDescriptor(uuid, edit);
        // Refreshed before the result is looked at, so the rows show what the entries hold whether
        // or not saving worked.
        rowsChanged();
        onFavouritesChanged();
        if (saved.failed())
            zor::showFailure("The tags could not be saved.", saved);
    };
}

void ZOR_SampleBrowserPanel::resized()
{
    // Must come first, as every line below reads it. The tag editor is missing here because it is
    // given the card's area when it is shown.
    layout = BrowserLayout(getLocalBounds());
    searchBox.setBounds(layout.searchField.withTrimmedRight(16));
    typeStrip.setBounds(layout.typeStrip);
    styleStrip.setBounds(layout.styleStrip);
    list.setBounds(layout.list);
    waveformStrip.setBounds(layout.waveform);
}

// Opens the panel over `host`. The order matters: the panel is placed, then filled, and only then
// photographed for the transition, which would otherwise pour out an unfinished picture. An empty
// `sampleBox` means no transition, here and in close().
void ZOR_SampleBrowserPanel::open(juce::Component& host, const juce::Component& sampleBox)
{
    if (isOpen())
        return;

    // In the host's coordinates, as the transition wants its source in those of the panel's
    // parent.
    sampleBoxBounds = host.getLocalArea(&sampleBox, sampleBox.getLocalBounds());
    // The bounds are in the panel's units, before its transform: a host 800 wide gives 1000, which
    // is drawn at 0.8 and covers the 800 again.
    zor::place(host, *this, (host.getLocalBounds().toFloat() / kScale).toNearestInt());
    // The closing transition leaves the panel transparent, so each opening has to undo that.
    setAlpha(1.0f);

    // Entries still being made are waited for, as entries made at the first opening are: the list is to show the
    // library as it is.
    samples.rebuildBrowserList();
    samples.finishCatchingUp();
    samples.applyFindings();
    // Sets `currentUuid`, which the next call needs to find the row.
    followCurrentSample();
    showCurrentSampleRow();
    // Comes after the list has been scrolled to the current sample, so that the first visible row
    // passed on is the one the user will see.
    samples.startScanning(list.getFirstVisibleRow());

    list.grabKeyboardFocus();
    startTimer(kTickMs);
    if (!sampleBoxBounds.isEmpty())
        transition.emplace(*this, layout.card, sampleBoxBounds, GenieTransition::Direction::opening,
                           [this] { transition.reset(); });

    // Last, or the transition's picture would always say "scanning your samples".
    importTask.rescanImportedFolderIfChanged();
}

void ZOR_SampleBrowserPanel::close()
{
    // A running transition blocks closing, whether it is opening or closing, so `transition` is
    // never replaced halfway.
    if (!isOpen() || transition)
        return;

    const auto leave = [this]
    {
        stopTimer();
        // This destroys the transition from within its own callback. That works because
        // GenieTransition moves the function out of itself before calling it, so `this` can still
        // be read afterwards. When there was no transition, the reset does nothing.
        transition.reset();
        if (auto* host = getParentComponent())
            host->removeChildComponent(this);
    };

    // Back to the window at once: while the card shrinks, the arrow keys would still move through the list.
    giveAwayKeyboardFocus();
    tagEditor.setVisible(false);
    if (sampleBoxBounds.isEmpty())
        leave();
    else
        transition.emplace(*this, layout.card, sampleBoxBounds, GenieTransition::Direction::closing, leave);
}

/** A tab or a folder that hides it gives way; chips and search words do not. */
void ZOR_SampleBrowserPanel::showCurrentSampleRow()
{
    rowsChanged();
    if (currentUuid.isNotEmpty() && !samples.findRow(currentUuid) && filter.source != Source::all)
        selectSource(Source::all);
    // Looked up again because selectSource() has filtered the rows anew. If chips or search words
    // still hide the sample, the selection stays as it is.
    if (const auto row = samples.findRow(currentUuid))
        list.selectAndCentre(*row);
}

// Returns true for the keys it uses up and leaves the others to the base class.
bool ZOR_SampleBrowserPanel::keyPressed(const juce::KeyPress& key)
{
    if (key == juce::KeyPress::spaceKey)
        list.togglePreviewOfSelection();
    else if (key == juce::KeyPress::escapeKey)
        close();
    else
        return Overlay::keyPressed(key);
    return true;
}

// The one place that ties a zone to its area, so that painting, hovering and clicking agree.
// `none` gives an empty rectangle.
juce::Rectangle<int> ZOR_SampleBrowserPanel::areaOf(HoverZone zone) const
{
    switch (zone)
    {
        case HoverZone::close: return layout.closeButton;
        case HoverZone::gear: return layout.gearButton;
        case HoverZone::clearFilters: return getClearFiltersArea();
        case HoverZone::keyHeader: return layout.keyHeader;
        case HoverZone::lengthHeader: return layout.lengthHeader;
        case HoverZone::userTab: return layout.userTab;
        case HoverZone::factoryTab: return layout.factoryTab;
        case HoverZone::allTab: return layout.allTab;
        case HoverZone::none: break;
    }
    return {};
}

ZOR_SampleBrowserPanel::HoverZone ZOR_SampleBrowserPanel::zoneAt(juce::Point<int> position) const
{
    for (const auto zone : {HoverZone::close, HoverZone::gear, HoverZone::clearFilters, HoverZone::keyHeader,
                            HoverZone::lengthHeader, HoverZone::userTab, HoverZone::factoryTab, HoverZone::allTab})
        if (areaOf(zone).contains(position))
            return zone;
    return HoverZone::none;
}

void ZOR_SampleBrowserPanel::setHoverZone(HoverZone zone)
{
    if (zone == hoverZone)
        return;

    // exchange() stores the new zone and returns the old one, so the area that loses its highlight
    // is repainted as well as the one that gains it.
    repaint(areaOf(std::exchange(hoverZone, zone)));
    repaint(areaOf(zone));
    setMouseCursor(zone != HoverZone::none ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::ParentCursor);
}

void ZOR_SampleBrowserPanel::mouseDown(const juce::MouseEvent& event)
{
    // The panel covers the whole host, so a click beside the card lands here and closes the
    // browser.
    if (!layout.card.contains(event.getPosition()))
        return close();

    // A click on the header that already sorts the list goes back to sorting by name.
    const auto toggleSort = [this](SortMode mode) { sortBy(filter.sortMode == mode ? SortMode::name : mode); };
    // The user tab opens its folder menu when it is already selected, or when the click hits the
    // arrow at its right end. If the tab ends at x = 200, that is from 166 on.
    const bool wantsFolders = filter.source == Source::user || event.x >= layout.userTab.getRight() - kFolderArrowWidth;

    switch (zoneAt(event.getPosition()))
    {
        case HoverZone::close: close(); break;
        case HoverZone::gear: showGearMenu(); break;
        case HoverZone::clearFilters: clearFilters(); break;
        case HoverZone::keyHeader: toggleSort(SortMode::key); break;
        case HoverZone::lengthHeader: toggleSort(SortMode::length); break;
        case HoverZone::userTab: wantsFolders ? showFolderMenu() : selectSource(Source::user); break;
        case HoverZone::factoryTab: selectSource(Source::factory); break;
        case HoverZone::allTab: selectSource(Source::all); break;
        case HoverZone::none: break;
    }
}

void ZOR_SampleBrowserPanel::selectSource(Source source, const juce::String& folder)
{
    filter.source = source;
    filter.folder = folder;
    typeStrip.scrollToStart();
    styleStrip.scrollToStart();
    filterChanged();
    // filterChanged() repaints only the status row, so the tabs need their own repaint to move the
    // highlight and change the folder's name.
    repaint(layout.userTab.getUnion(layout.allTab));
}

void ZOR_SampleBrowserPanel::sortBy(SortMode mode)
{
    filter.sortMode = mode;
    filterChanged();
}

void ZOR_SampleBrowserPanel::clearFilters()
{
    filter.clearFilters();
    // Does not call onTextChange, so the rows are filtered once, by the call below.
    searchBox.clear();
    filterChanged();
    repaint(layout.card);
}

void ZOR_SampleBrowserPanel::filterChanged()
{
    // Comes first, as both the list and the count in the status text are to reflect the newly
    // filtered rows.
    samples.filterBrowserRows();
    list.startAfresh();
    statusText = makeStatusText();
    repaint(layout.statusRow);
}

void ZOR_SampleBrowserPanel::messageReceived(const ZOR_Message& message)
{
    if (message.type == MessageType::samplesReloaded)
        catchUpWithLibrary();
}

void ZOR_SampleBrowserPanel::catchUpWithLibrary()
{
    // Unlike open(), this does not wait for entries that are still being made; `onCaughtUp` runs
    // showNewEntries() again for those.
    samples.rebuildBrowserList();
    showNewEntries();
}

void ZOR_SampleBrowserPanel::showNewEntries()
{
    samples.applyFindings();
    samples.scanNewEntries();
    rowsChanged();
    repaint(layout.card);
}

/** Unlike a change of the filter, this leaves the user where they are in the list. */
void ZOR_SampleBrowserPanel::rowsChanged()
{
    list.refresh();
    showCurrentWaveform();
    // Called often, so the row is repainted only when its text has changed.
    if (zor::update(statusText, makeStatusText()))
        repaint(layout.statusRow);
    if (tagEditor.isVisible())
        repaint(layout.card);
}

void ZOR_SampleBrowserPanel::timerCallback()
{
    // First, so that the play position below is asked for the sample that is loaded now.
    followCurrentSample();
    list.followPreview();
    waveformStrip.setPlayPosition(preview.getPosition(currentUuid));
    followScanner();
    rescanWhenReactivated();
    if (const auto saved = samples.revertUnsavedFavourites(); saved.failed())
    {
        // The rows go back to the reverted star before the message appears.
        rowsChanged();
        zor::showFailure("The favourite could not be saved.", saved);
    }
}

void ZOR_SampleBrowserPanel::followCurrentSample()
{
    const auto sample = editor.getLevelManager().getCurrentSample();
    // No sample counts as an empty uuid. On most ticks nothing has changed and this returns
    // without any repainting.
    if (!zor::update(currentUuid, sample != nullptr ? sample->getDescriptor().uuid : juce::String()))
        return;

    list.setCurrentUuid(currentUuid);
    showCurrentWaveform();
    repaint(layout.footer);
}

void ZOR_SampleBrowserPanel::showCurrentWaveform()
{
    const auto* entry = samples.findEntry(currentUuid);
    const bool canBeShown = entry != nullptr && entry->isPlayable();
    // An empty file stands for a sample that is not in the list or cannot be played.
    waveformStrip.showFile(canBeShown ? ZOR_SampleManager::getSampleFile(entry->descriptor) : juce::File());
}

/** Findings come in batches, except while the user is looking at rows that wait for their lengths, or while a batch
    is too large to be taken in at once. */
void ZOR_SampleBrowserPanel::followScanner()
{
    const auto now = juce::Time::getMillisecondCounter();
    // The unsigned difference stays right when the counter wraps around: from 100 before the wrap
    // to 100 after it makes 200. With ticks of 33 ms, a batch is normally taken in about every
    // 13th tick.
    if (now - lastFindingsMs < kFindingsPeriodMs && !list.showsUnmeasuredRows() && !samples.hasFindingsWaiting())
        return;

    lastFindingsMs = now;
    if (samples.applyFindings())
    {
        rowsChanged();
        // The footer's type label is drawn from the entry too, so it may have changed along with
        // the rows.
        repaint(layout.footerName);
    }
    else if (zor::update(statusText, makeStatusText()))
        repaint(layout.statusRow);
}

/** The user may have put files into the Imported folder while they were away. */
void ZOR_SampleBrowserPanel::rescanWhenReactivated()
{
    const bool isInactive = !juce::Process::isForegroundProcess();
    // True for a single tick after a return, because exchange() has by then stored the new state.
    const bool hasComeBack = std::exchange(applicationWasInactive, isInactive) && !isInactive;
    const auto now = juce::Time::getCurrentTime();

    if (hasComeBack || (rescanDue && *rescanDue < now))
    {
        importTask.rescanImportedFolderIfChanged();
        // A return rescans at once and again on the first tick more than 7 seconds later, which
        // then clears the due time. Coming back again before that starts the delay anew.
        rescanDue = hasComeBack ? std::optional(now + kSecondRescanDelay) : std::nullopt;
    }
}

// An active import outranks the scanner's countdown, and with neither the count stands alone,
// without the dot.
juce::String ZOR_SampleBrowserPanel::makeStatusText() const
{
    const auto countAndDot = samples.getCountText() + juce::String::fromUTF8("   \xc2\xb7   ");
    if (importTask.isActive())
        return countAndDot + "scanning your samples";
    if (const int remaining = samples.getScanner().getRemaining(); remaining > 0)
        return countAndDot + "listening to " + juce::String(remaining) + " more";
    return samples.getCountText();
}
