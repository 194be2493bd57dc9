#pragma once

#include "interfaces/EditorInterface.h"
#include "ui/controls/Icon.h"
#include "ui/samples/browser/BrowserLayout.h"
#include "ui/samples/browser/ChipStrip.h"
#include "ui/samples/browser/GenieTransition.h"
#include "ui/samples/browser/MenuLookAndFeel.h"
#include "ui/samples/browser/SampleListBox.h"
#include "ui/samples/browser/SearchBox.h"
#include "ui/samples/browser/TagEditPopup.h"
#include "ui/samples/browser/WaveformStrip.h"

/** The sample browser: a card over the whole window that lists the library, with filters, preview, favourites and
    tags. Closed, it has no parent and keeps its filters for the next time; its scanner finishes what it was given and
    then rests. Message thread. */
class ZOR_SampleBrowserPanel final : public zor::Overlay, private juce::Timer, private ZOR_MessageListener
{
public:
    explicit ZOR_SampleBrowserPanel(ZOR_EditorInterface& owner);
    ~ZOR_SampleBrowserPanel() override;

    // The owner sets them all.
    std::function<void(const juce::String& uuid)> onLoadSample;
    std::function<void()> onImportSamples, onClearSample, onSetImportFolder, onFavouritesChanged;

    /** Covers `host`, growing out of `sampleBox`, with the loaded sample's row in view. */
    void open(juce::Component& host, const juce::Component& sampleBox);

    /** Does nothing while the browser is still opening. */
    void close();

    /** Lists the library anew and sends the scanner after the samples that have no analysis yet, as after a reload.
        The first call also deletes the analysis files of samples that have gone. Open or not. */
    void catchUpWithLibrary();

    bool isOpen() const { return getParentComponent() != nullptr; }
    const zor::BrowserList& getSamples() const { return samples; }
    const zor::browser::BrowserLayout& getLayout() const { return layout; }

    bool keyPressed(const juce::KeyPress& key) override;

private:
    using Source = zor::BrowserFilter::Source;
    using SortMode = zor::BrowserFilter::SortMode;

    // In from the search field's left edge: the magnifier's handle ends at 36.4, and the search text begins at 46.
    static constexpr int kSearchClearOfLens = 40;
    static constexpr int kSearchTextLeft = 46;

    enum class HoverZone
    {
        none,
        close,
        gear,
        clearFilters,
        keyHeader,
        lengthHeader,
        userTab,
        factoryTab,
        allTab
    };

    void resized() override;
    void focusGained(FocusChangeType) override { list.grabKeyboardFocus(); }
    void mouseMove(const juce::MouseEvent& event) override { setHoverZone(zoneAt(event.getPosition())); }
    void mouseExit(const juce::MouseEvent&) override { setHoverZone(HoverZone::none); }
    void mouseDown(const juce::MouseEvent& event) override;
    void timerCallback() override;
    void messageReceived(const ZOR_Message& message) override;

    void setUpSearchBox();
    void connectChildren();

    juce::Rectangle<int> areaOf(HoverZone zone) const;
    HoverZone zoneAt(juce::Point<int> position) const;
    void setHoverZone(HoverZone zone);

    void selectSource(Source source, const juce::String& folder = {});
    void sortBy(SortMode mode);
    void clearFilters();
    void filterChanged();
    void rowsChanged();
    void showNewEntries();

    void showCurrentSampleRow();
    void followCurrentSample();
    void showCurrentWaveform();
    void followScanner();
    void rescanWhenReactivated();
    juce::String makeStatusText() const;

    // SampleBrowserPainting.cpp
    void paint(juce::Graphics& g) override;
    void paintCard(juce::Graphics& g) const;
    void paintHeader(juce::Graphics& g) const;
    void paintSearchField(juce::Graphics& g) const;
    void paintTab(juce::Graphics& g, HoverZone zone, Source source, const juce::String& label) const;
    void paintStatusRow(juce::Graphics& g) const;
    void paintFooter(juce::Graphics& g) const;
    juce::Rectangle<int> getClearFiltersArea() const;

    // SampleBrowserMenus.cpp
    void showGearMenu();
    void showFolderMenu();
    void showRowMenu(const zor::BrowserEntry& entry, juce::Rectangle<int> button);
    void addFolderItem(juce::PopupMenu& menu, const zor::BrowserList::Folder& folder);
    void addRescanItem(juce::PopupMenu& menu);
    void showPanelMenu(juce::PopupMenu menu, juce::Rectangle<int> below, int minimumWidth = 0);

    ZOR_EditorInterface& editor;
    ZOR_ImportedLibraryTask& importTask;
    zor::BrowserList samples;
    zor::BrowserFilter& filter = samples.filter;
    zor::browser::Preview preview;

    zor::browser::MenuLookAndFeel menuLookAndFeel;
    const zor::Icon gearIcon{ArtworkData::settings_svg};
    zor::browser::BrowserLayout layout;
    juce::Rectangle<int> sampleBoxBounds; ///< in the parent

    zor::browser::SearchBox searchBox{kSearchClearOfLens, kSearchTextLeft};
    zor::browser::ChipStrip typeStrip{zor::browser::ChipStrip::Kind::types, filter};
    zor::browser::ChipStrip styleStrip{zor::browser::ChipStrip::Kind::styles, filter};
    zor::browser::SampleListBox list{samples, preview};
    zor::browser::WaveformStrip waveformStrip;
    zor::browser::TagEditPopup tagEditor{samples};
    std::optional<GenieTransition> transition;

    juce::String currentUuid, statusText;
    HoverZone hoverZone = HoverZone::none;
    juce::uint32 lastFindingsMs = 0;
    bool applicationWasInactive = false;
    std::optional<juce::Time> rescanDue;

    MessageSubscription libraryMessages;
};
