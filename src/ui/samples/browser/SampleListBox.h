#pragma once

#include "library/browser/BrowserList.h"
#include "ui/samples/browser/Preview.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace zor::browser
{
/** The browser's rows. The selection is a sample and not a place, so it stays with its sample when rows move. Moving
    it with the keys previews. */
class SampleListBox final : public juce::ListBox, private juce::ListBoxModel
{
public:
    SampleListBox(const BrowserList& shownList, Preview& rowPreview);
    ~SampleListBox() override { setModel(nullptr); }

    std::function<void(const BrowserEntry&)> onLoad, onStarClicked;

    /** `button` is in the list's coordinates. */
    std::function<void(const BrowserEntry&, juce::Rectangle<int> button)> onMenuClicked;

    /** To be called when the rows have changed. The selection and the view stay. */
    void refresh();

    /** The same, from the top and with nothing selected. */
    void startAfresh();

    /** Without a preview. */
    void selectAndCentre(int row);

    int getFirstVisibleRow() const { return getViewport()->getViewPositionY() / getRowHeight(); }
    bool showsUnmeasuredRows() const;

    void setCurrentUuid(const juce::String& uuid);
    void setShowsTags(bool shouldShow);
    bool showsTags() const { return showTagsInRows; }

    void togglePreviewOfSelection();

    /** Moves the play line on. */
    void followPreview();

private:
    /** Follows the pointer over the list and all its children. */
    struct RowHover : juce::MouseListener
    {
        explicit RowHover(SampleListBox& owner) : list(owner) {}

        void mouseMove(const juce::MouseEvent& event) override;
        void mouseEnter(const juce::MouseEvent& event) override { mouseMove(event); }
        void mouseDrag(const juce::MouseEvent& event) override { mouseMove(event); }
        void mouseExit(const juce::MouseEvent&) override { list.setHoveredRow(-1); }
        void mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails&) override
        {
            mouseMove(event);
        }

        SampleListBox& list;
    };

    int getNumRows() override { return samples.getNumRows(); }
    juce::String getNameForRow(int row) override;
    void paintListBoxItem(int row, juce::Graphics& g, int, int, bool isSelected) override;
    void listBoxItemClicked(int row, const juce::MouseEvent& event) override;
    void listBoxItemDoubleClicked(int row, const juce::MouseEvent&) override { loadBrowserRow(row); }
    void returnKeyPressed(int row) override { loadBrowserRow(row); }
    void selectedRowsChanged(int row) override;

    void paint(juce::Graphics& g) override;
    void paintOverChildren(juce::Graphics& g) override;

    void loadBrowserRow(int row);
    void selectSilently(std::optional<int> row);
    void setHoveredRow(int row);
    juce::String tagLineOf(const BrowserEntry& entry) const;

    const BrowserList& samples;
    Preview& preview;
    RowHover rowHover{*this};

    juce::String currentUuid, selectedUuid, playingUuid;
    int hoveredRow = -1;
    bool showTagsInRows = false;
    bool selectingProgrammatically = false;
};
} // namespace zor::browser
