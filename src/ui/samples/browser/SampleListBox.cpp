/*
 * Shows the filtered samples as rows and turns mouse and keys into selecting, previewing, loading
 * and the star and menu callbacks. Hover, playing and loaded state is held here and gathered into
 * a fresh SampleRow for each row painted. The selection is remembered as a uuid, and
 * selectSilently finds its row number anew after the rows change. Whatever starts or stops a
 * preview is followed by followPreview, from here or from outside, since playingUuid is only a
 * copy of what the preview last reported.
 */
#include "ui/samples/browser/SampleListBox.h"

#include "ui/samples/browser/Drawing.h"
#include "ui/samples/browser/SampleRow.h"

namespace zor::browser
{
namespace
{
constexpr int kScrollBarThickness = 8;
constexpr float kMarkerSize = 5.0f;
constexpr int kFadeHeight = 34;
} // namespace

SampleListBox::SampleListBox(const BrowserList& shownList, Preview& rowPreview)
    : ListBox("Samples"), samples(shownList), preview(rowPreview)
{
    // Setting the model makes the list ask for its row count at once, so `samples` must already be
    // bound and alive here.
    setModel(this);
    setRowHeight(RowColumns::kRowHeight);
    setColour(backgroundColourId, juce::Colours::transparentBlack);
    getViewport()->setScrollBarsShown(true, false, true, false);
    getViewport()->setScrollBarThickness(kScrollBarThickness);
    getVerticalScrollBar().setColour(juce::ScrollBar::thumbColourId, white(0x33));
    addMouseListener(&rowHover, true);
}

void SampleListBox::refresh()
{
    // The row is looked up before updateContent runs, as that call can change the selection and
    // with it selectedUuid. A sample that is no longer listed gives no row, and the selection is
    // then dropped.
    selectSilently(samples.findRow(selectedUuid));
    repaint();
}

void SampleListBox::startAfresh()
{
    hoveredRow = -1;
    selectedUuid.clear();
    refresh();
    getViewport()->setViewPosition(0, 0);
}

void SampleListBox::selectAndCentre(int row)
{
    selectSilently(row);
    // The viewport limits the position to the content's height, so selectSilently has to update
    // the content first. In a list 612 high, row 10 starts at 680 and the view goes to 680 - 272 =
    // 408, with 272 pixels above and below the row. Row 2 would give -136 and stays at 0.
    getViewport()->setViewPosition(0, std::max(row * getRowHeight() - (getHeight() - getRowHeight()) / 2, 0));
}

void SampleListBox::selectSilently(std::optional<int> row)
{
    // selectRow reports back through selectedRowsChanged, which would take the change for a key
    // press and start a preview without this flag.
    const juce::ScopedValueSetter silence(selectingProgrammatically, true);
    updateContent();
    selectRow(row.value_or(-1), true);
    selectedRowsChanged(getSelectedRow()); // the same row may hold another sample now
}

void SampleListBox::selectedRowsChanged(int row)
{
    const auto* entry = samples.getRow(row);
    selectedUuid = entry != nullptr ? entry->descriptor.uuid : juce::String();

    // A click also changes the selection, but whether it previews depends on the column, which
    // listBoxItemClicked decides.
    const bool isByKey = !selectingProgrammatically && !juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown();
    if (entry != nullptr && isByKey && preview.followsSelection())
        preview.start(*entry);
}

bool SampleListBox::showsUnmeasuredRows() const
{
    // getNumRowsOnScreen counts whole rows, while a scrolled view may cut one at both ends. A view
    // 600 high holds 8 of 68 pixels; scrolled to 30 it ends at 630, inside row 9, and the loop
    // checks rows 0 to 9.
    for (int row = getFirstVisibleRow(); row <= getFirstVisibleRow() + getNumRowsOnScreen() + 1; ++row)
        if (const auto* entry = samples.getRow(row); entry != nullptr && !entry->isMeasured)
            return true;
    return false;
}

void SampleListBox::setCurrentUuid(const juce::String& uuid)
{
    currentUuid = uuid;
    repaint();
}

void SampleListBox::setShowsTags(bool shouldShow)
{
    showTagsInRows = shouldShow;
    repaint();
}

void SampleListBox::togglePreviewOfSelection()
{
    if (const auto* entry = samples.getRow(getSelectedRow()))
        preview.toggle(*entry);
    followPreview();
}

void SampleListBox::followPreview()
{
    // Both the row that played before and the one that plays now need painting. While one sample
    // keeps playing they are the same row, and the repaint moves its play line.
    const auto before = std::exchange(playingUuid, preview.getPlayingUuid());
    for (const auto& uuid : {before, playingUuid})
        if (const auto row = samples.findRow(uuid))
            repaintRow(*row);
}

void SampleListBox::loadBrowserRow(int row)
{
    const auto* entry = samples.getRow(row);
    if (entry == nullptr || !entry->isPlayable())
        return;

    preview.stop();
    onLoad(*entry);
}

void SampleListBox::listBoxItemClicked(int row, const juce::MouseEvent& event)
{
    const auto* entry = samples.getRow(row);
    // The second click of a double click arrives here too, and loading is left to
    // listBoxItemDoubleClicked.
    if (entry == nullptr || event.getNumberOfClicks() > 1)
        return;

    const RowColumns columns(getWidth());
    // Tested from the right, so the gaps beside the buttons count as part of them. In a list 600
    // wide, 550 and up is the menu, 514 to 549 the star and below 58 the play column; a click
    // between stops the preview.
    if (event.x >= columns.menu.getX())
        onMenuClicked(*entry, getRowPosition(row, true).withX(columns.menu.getX()).withWidth(columns.menu.getWidth()));
    else if (event.x >= columns.star.getX())
        onStarClicked(*entry);
    else if (event.x < columns.play.getRight())
        preview.toggle(*entry);
    else
        preview.stop();
    followPreview();
}

void SampleListBox::RowHover::mouseMove(const juce::MouseEvent& event)
{
    // Events come from the row components in their own coordinates. A drag goes on reporting after
    // the pointer has left the list, which counts as no row.
    const auto position = event.getEventRelativeTo(&list).getPosition();
    list.setHoveredRow(list.getLocalBounds().contains(position) ? list.getRowContainingPosition(position.x, position.y)
                                                                : -1);
}

void SampleListBox::setHoveredRow(int row)
{
    if (row == hoveredRow)
        return;

    repaintRow(std::exchange(hoveredRow, row));
    repaintRow(row);
}

juce::String SampleListBox::getNameForRow(int row)
{
    const auto* entry = samples.getRow(row);
    return entry != nullptr ? entry->descriptor.name : juce::String();
}

juce::String SampleListBox::tagLineOf(const BrowserEntry& entry) const
{
    auto words = entry.tags;
    words.insert(0, entry.displayType);
    words.add(entry.lengthClass);
    words.removeEmptyStrings();
    // Words already chosen as filter chips are left out, so the line tells what else the sample
    // is.
    for (const auto& chip : samples.filter.selectedChips)
        words.removeString(chip);
    return words.joinIntoString("   ");
}

void SampleListBox::paintListBoxItem(int row, juce::Graphics& g, int, int, bool isSelected)
{
    const auto* entry = samples.getRow(row);
    if (entry == nullptr)
        return;

    const auto& uuid = entry->descriptor.uuid;
    // The columns come from the list's width, as in listBoxItemClicked, so that what is painted
    // and what is clicked agree. An empty uuid must not match an empty currentUuid or playingUuid.
    SampleRow{.entry = *entry,
              .columns = RowColumns(getWidth()),
              .number = row + 1,
              .isCurrent = uuid.isNotEmpty() && uuid == currentUuid,
              .isSelected = isSelected,
              .isHovered = row == hoveredRow,
              .isPlaying = uuid.isNotEmpty() && uuid == playingUuid,
              .playPosition = preview.getPosition(uuid),
              .tagLine = showTagsInRows ? std::optional(tagLineOf(*entry)) : std::nullopt}
        .paint(g);
}

/** A dot under the scroll bar shows where the loaded sample is. */
void SampleListBox::paint(juce::Graphics& g)
{
    const auto row = samples.findRow(currentUuid);
    if (!row || getNumRows() * getRowHeight() <= getHeight())
        return;

    const auto track = getLocalBounds().removeFromRight(kScrollBarThickness).toFloat();
    // The middle of the row as a share of all rows: row 4 of 10 gives 4.5 / 10 = 0.45 of the way
    // down.
    const float share = (static_cast<float>(*row) + 0.5f) / static_cast<float>(getNumRows());
    g.setColour(kColourSamplerOrange);
    g.fillEllipse(juce::Rectangle(kMarkerSize, kMarkerSize).withCentre(track.getRelativePoint(0.5f, share)));
}

void SampleListBox::paintOverChildren(juce::Graphics& g)
{
    const auto foot = getLocalBounds().removeFromBottom(kFadeHeight);
    g.setGradientFill(juce::ColourGradient::vertical(kCard.withAlpha(0.0f), kCard, foot));
    g.fillRect(foot.expanded(1));
}
} // namespace zor::browser
