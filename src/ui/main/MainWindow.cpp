/*
 * Places the sections of the instrument at fixed design positions and turns action commands into
 * overlays. A command arrives in actionListenerCallback(), which has panelStack drop the top panel
 * or has show() build a new one. The stack owns the panels, while this window listens to each, so
 * a panel can ask for its own removal.
 */
#include "ui/main/MainWindow.h"

#include "ui/controls/Commands.h"
#include "ui/controls/Placement.h"
#include "ui/main/WelcomePanel.h"
#include "ui/presets/PresetBrowserDialog.h"
#include "ui/presets/SaveAsDialog.h"
#include "ui/samples/dialogs/SampleToFactoryDialog.h"

namespace
{
using Kind = zor::PanelStack::Kind;
} // namespace

TSMainWindow::TSMainWindow(ZOR_EditorInterface& owner) : editor(owner)
{
    // A pixel more than the design, so that rounding leaves no gap at any zoom.
    setSize(zor::kDesignWidth + 1, zor::kDesignHeight + 1);
    setOpaque(true);

    zor::place(*this, topBar, 0, 0);
    zor::place(*this, meteringPanel, 500, 70);
    zor::place(*this, compressorPanel, 730, 370);
    zor::place(*this, soundPanel, 40, 70);
    zor::place(*this, distortionPanel, 500, 370);
    zor::place(*this, footRow, 0, 671);
    // Added without being made visible, because the box has already set its own visibility: it may
    // be created while a run is going on.
    addChildComponent(packProgress);
    packProgress.setBounds(getLocalBounds());

    topBar.addActionListener(this);
    soundPanel.addActionListener(this);
}

template <typename Panel>
void TSMainWindow::show(Kind kind, int y)
{
    auto panel = std::make_unique<Panel>(editor);
    // Must come before the push, which moves the pointer away.
    panel->addActionListener(this);
    panelStack.pushPanel(std::move(panel), kind, y);
}

template <typename Dialog>
void TSMainWindow::showDialog()
{
    // A new dialog replaces a browser or dialog on top. A welcome panel stays beneath it.
    if (!panelStack.popPanel(Kind::presetBrowser))
        panelStack.popPanel(Kind::dialog);
    show<Dialog>(Kind::dialog);
}

// Some conditions pop a panel as they are tested, so their order matters. The browser command
// works as a toggle: it closes a browser on top, and otherwise opens one only if the stack is
// empty.
void TSMainWindow::actionListenerCallback(const juce::String& command)
{
    using namespace zor::command;

    if (command == kShowWelcomePanel && !panelStack.isOnTop(Kind::welcome))
        show<TSWelcomePanel>(Kind::welcome);
    else if (command == kShowSaveAsDialog)
        showDialog<ZOR_SaveAsDialog>();
    else if (command == kShowSaveSampleToFactory)
        showDialog<ZOR_SampleToFactoryDialog>();
    else if (command == kShowPresetBrowser && !panelStack.popPanel(Kind::presetBrowser) && panelStack.isEmpty())
        show<ZOR_PresetBrowserDialog>(Kind::presetBrowser, ZOR_PresetBrowserDialog::kTop);
    else if (command == kHidePresetBrowser)
        panelStack.popPanel(Kind::presetBrowser);
    else if (command == kHidePanel && !panelStack.popPanel(Kind::welcome))
        panelStack.popPanel(Kind::dialog);
}
