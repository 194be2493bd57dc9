/*
 * Sets the tag cloud above the preset list and refreshes them by two routes. An action message
 * from the preset manager about its filter refreshes the list alone, while messages about presets
 * or bank images go through refresh, which renews both. The buttons pass their work to the tag
 * cloud, the pack dialogs or a web link.
 */
#include "ui/presets/PresetBrowserDialog.h"

#include "presets/PresetManager.h"
#include "presets/packs/BankExportManager.h"
#include "ui/controls/Commands.h"
#include "ui/controls/Lines.h"
#include "ui/controls/Placement.h"
#include "ui/controls/Prompts.h"

namespace
{
const juce::Rectangle kPanel{160, 0, 300, 590};
constexpr int kTagCloudHeight = 120;
constexpr int kFootHeight = 50;
constexpr int kTopBarBottom = 20;
const juce::Colour kColourScrollThumb{0xff606060};
} // namespace

// The order of the members matters: tagCloud is given packDialogs, which must be declared before
// it, and the subscriptions come last, when the parts that their messages refresh exist.
ZOR_PresetBrowserDialog::ZOR_PresetBrowserDialog(ZOR_EditorInterface& editor)
    : presets(editor.getPresetManager()),
      packDialogs(editor),
      tagCloud(editor, packDialogs),
      list(editor),
      presetMessages(presets, *this, Delivery::asynchronous),
      packMessages(editor.getBankExportManager(), *this, Delivery::asynchronous)
{
    setSize(zor::kDesignWidth, zor::kDesignHeight - kTop);

    // The tag cloud is a member, so the viewport is told not to delete it.
    tagViewport.setViewedComponent(&tagCloud, false);
    tagViewport.setScrollBarsShown(true, false);
    for (auto* viewport : {&tagViewport, list.getViewport()})
        viewport->getVerticalScrollBar().setColour(juce::ScrollBar::thumbColourId, kColourScrollThumb);

    zor::place(*this, tagViewport, {161, 0, 298, kTagCloudHeight});
    zor::place(*this, list, {161, 121, 298, 420});
    // Placed after the list in order to lie over its end: the list stops at y = 541 and the fade
    // starts at 505, so it covers the last 36 pixels.
    zor::place(*this, listFade, {161, 505, 298, 39});
    addButtons();

    presets.addActionListener(this);
    refresh();
}

ZOR_PresetBrowserDialog::~ZOR_PresetBrowserDialog()
{
    // The manager outlives this dialog and would keep a dangling pointer to it.
    presets.removeActionListener(this);
}

void ZOR_PresetBrowserDialog::addButtons()
{
    morePacksButton.rounded = false;
    morePacksButton.onClick = [] { zor::followLink(Link::packs); };
    zor::place(*this, morePacksButton, {180, 546, 150, 30});

    newBankButton.setTooltip("New Pack");
    newBankButton.onClick = [this]
    {
        // The form opens inside the tag cloud, which may have been scrolled, so the view returns
        // to the top first.
        tagViewport.setViewPosition({});
        tagCloud.showNewBankOverlay();
    };
    zor::place(*this, newBankButton, {435, 98, 16, 16});

    importButton.setTooltip("Import Pack");
    importButton.onClick = [this] { packDialogs.importBank(); };
    zor::place(*this, importButton, {417, 98, 16, 16});
}

void ZOR_PresetBrowserDialog::paint(juce::Graphics& g)
{
    g.setColour(kColourDimmer);
    // The dialog begins at y = 50 in the window and the top bar is 70 high, so the first 20 pixels
    // lie over the bar and are not dimmed.
    g.fillRect(getLocalBounds().withTop(kTopBarBottom));

    g.setColour(kColourPanel);
    g.fillRect(kPanel.withTop(kPanel.getBottom() - kFootHeight));

    // The outline's top edge lies just out of sight, so that the panel hangs from the top bar.
    g.setColour(kColourLine);
    g.drawRoundedRectangle(kPanel.toFloat().reduced(0.5f, 0.0f).translated(0.0f, -0.5f), kCornerSize, 1.0f);
    zor::fillLine(g, kPanel.withY(kTagCloudHeight).withHeight(1));
}

void ZOR_PresetBrowserDialog::mouseDown(const juce::MouseEvent& event)
{
    // The children cover this area but for the lines between them. A press on the foot strip does close the panel.
    const juce::Rectangle staysOpen{160, 30, 270, 340};
    // The constrained point equals the pressed one only inside the rectangle or on its edge. A
    // press at (100, 200) is moved to (160, 200) and so closes the panel; one at (165, 120), on
    // the line between cloud and list, is unchanged and does nothing.
    if (staysOpen.getConstrainedPoint(event.getPosition()) != event.getPosition())
        sendActionMessage(zor::command::kHidePresetBrowser);
}

void ZOR_PresetBrowserDialog::actionListenerCallback(const juce::String& action)
{
    if (action == ZOR_PresetManager::kFilteredListChanged)
        list.refresh();
}

void ZOR_PresetBrowserDialog::messageReceived(const ZOR_Message& message)
{
    if (message.type == MessageType::presetLoaded || message.type == MessageType::presetListChanged ||
        message.type == MessageType::bankImageChanged)
        refresh();
}

void ZOR_PresetBrowserDialog::refresh()
{
    tagCloud.refresh();
    list.refresh();
}
