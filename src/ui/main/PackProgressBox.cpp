/*
 * Shows a pack's export or import as it runs. refresh() is the centre: a message from the manager,
 * the timer or the cancel button leads there, and it reads the run's state afresh, has
 * describePackRun() put it into words and updates the box only if those differ from the ones
 * shown.
 */
#include "ui/main/PackProgressBox.h"

#include "ui/presets/PackDialogs.h"

namespace
{
// About 15 looks a second while a run is going on.
constexpr int kPollMs = 66;

juce::String amountOf(const zor::PackProgress& progress)
{
    return juce::File::descriptionOfSizeInBytes(progress.done) + " of " +
           juce::File::descriptionOfSizeInBytes(progress.total);
}
} // namespace

zor::ImportFolderView zor::describePackRun(ZOR_BankExportManager::Run run, const juce::String& name,
                                           const PackProgress& progress)
{
    using Run = ZOR_BankExportManager::Run;
    if (run == Run::none)
        return {};

    // Read once, so that the test for zero and the division use the same value even if the total
    // changes meanwhile. With 30 of 120 done the bar stands at 0.25; with no total yet it stays at
    // 0.
    const auto total = progress.total.load();
    ImportFolderView view{.title = run == Run::exporting ? "Exporting Pack" : "Importing Pack",
                          .lines = {"\"" + name + "\""},
                          .secondaryText = "Cancel",
                          .progress = total > 0 ? static_cast<float>(progress.done) / static_cast<float>(total) : 0.0f};
    switch (progress.getStage())
    {
        case PackStage::idle:
        case PackStage::gathering:
            view.lines.add(run == Run::exporting ? "Gathering the bank's files..." : "Reading the pack...");
            break;
        case PackStage::writing: view.lines.add("Writing the pack: " + amountOf(progress)); break;
        case PackStage::unpacking: view.lines.add("Unpacking: " + amountOf(progress)); break;
        case PackStage::adding:
            view.lines.add("Adding to your library: " + juce::String(progress.done) + " of " + juce::String(total) +
                           " samples");
            // An empty text makes refresh() hide the cancel button, so from this stage on the run
            // can no longer be cancelled from here.
            view.secondaryText = {};
            break;
        case PackStage::stopping:
            view.lines.add("Cancelling...");
            view.secondaryText = {};
            break;
        case PackStage::finished:
            view.lines.add("Finishing...");
            view.secondaryText = {};
            break;
    }
    return view;
}

ZOR_PackProgressBox::ZOR_PackProgressBox(ZOR_EditorInterface& editor)
    : packs(editor.getBankExportManager()), packMessages(packs, *this, Delivery::asynchronous)
{
    setAlwaysOnTop(true);
    addChildComponent(cancelButton);
    cancelButton.onClick = [this]
    {
        packs.cancelRun();
        // Shows the effect of the click at once instead of at the next tick.
        refresh();
    };
    // Picks up a run that was already going before this box existed.
    refresh();
}

void ZOR_PackProgressBox::messageReceived(const ZOR_Message& message)
{
    if (message.type == MessageType::packRunChanged)
        refresh();
}

void ZOR_PackProgressBox::refresh()
{
    // Stands before the early return, so that a result is shown even if the view has not changed.
    if (const auto outcome = packs.takeOutcome())
        zor::showPackResult(*outcome);

    const bool isRunning = packs.getRun() != ZOR_BankExportManager::Run::none;
    // Starting a running timer again would reset its countdown, so it is started only once per
    // run.
    if (isRunning && !isTimerRunning())
        startTimer(kPollMs);
    else if (!isRunning)
        stopTimer();

    const auto wanted = zor::describePackRun(packs.getRun(), packs.getRunName(), packs.getProgress());
    // Spares the layout and repaint on ticks that bring nothing new. Visibility is compared too,
    // as it can differ while the view is equal.
    if (wanted == view && isVisible() == isRunning)
        return;

    view = wanted;
    cancelButton.setVisible(view.secondaryText.isNotEmpty());
    setVisible(isRunning);
    // The false keeps the keyboard focus where it is.
    if (isRunning)
        toFront(false);
    // Called directly because the bounds stay the same, so resized() would not run.
    layOut();
    repaint();
}

void ZOR_PackProgressBox::layOut()
{
    panel.layOut(view, getLocalBounds());
    panel.placeButtons({&cancelButton});
}
