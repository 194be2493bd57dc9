#pragma once

#include "interfaces/EditorInterface.h"
#include "presets/packs/BankExportManager.h"
#include "ui/samples/dialogs/TaskPanel.h"

namespace zor
{
/** What the box of a pack's export or import shows while it runs. */
ImportFolderView describePackRun(ZOR_BankExportManager::Run run, const juce::String& name,
                                 const PackProgress& progress);
} // namespace zor

/** Follows the pack manager's run from its start to its end, over the window and in front of everything in it, and
    then says how it ended. Only the panel takes clicks: the window beside it goes on answering meanwhile. */
class ZOR_PackProgressBox final : public juce::Component, private juce::Timer, private ZOR_MessageListener
{
public:
    explicit ZOR_PackProgressBox(ZOR_EditorInterface& editor);

    const zor::ImportFolderView& getView() const { return view; }

private:
    bool hitTest(int x, int y) override { return panel.getBounds().contains(x, y); }
    void paint(juce::Graphics& g) override { panel.paint(g, view); }
    void resized() override { layOut(); }
    void timerCallback() override { refresh(); }
    void messageReceived(const ZOR_Message& message) override;

    void refresh();
    void layOut();

    ZOR_BankExportManager& packs;
    zor::ImportFolderView view;
    zor::TaskPanel panel;
    zor::BoxButton cancelButton{"Cancel"};
    MessageSubscription packMessages;
};
