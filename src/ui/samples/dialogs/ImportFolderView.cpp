/*
 * Turns the state of the import task into the texts and flags that the dialog displays, without
 * changing the task. describeTask picks the view by mode and status and falls back to the settings
 * view when there is nothing else to show. The texts also steer the dialog: an empty button text
 * hides that button, and isSettings decides whether the primary button closes the window. Since
 * the dialog compares whole views to detect a change, anything that should trigger a redraw has to
 * be part of the view.
 */
#include "ui/samples/dialogs/ImportFolderView.h"

#include "platform/Paths.h"

namespace zor
{
namespace
{
constexpr int kManySamples = 1000;
constexpr int kManyFolders = 50;

// Shortens paths in the home folder: with /home/me as home, /home/me/Music becomes "~/Music" and
// home itself "~". Other folders keep their full path.
juce::String displayPath(const juce::File& folder)
{
    const auto home = juce::File::getSpecialLocation(juce::File::userHomeDirectory);
    const auto belowHome = pathBelow(home, folder);
    if (belowHome.isNotEmpty())
        return "~/" + belowHome;
    return folder == home ? "~" : folder.getFullPathName();
}

// Adds a plain "s" for every number but 1, so 0 gives "0 files". Only nouns with a regular plural
// fit.
juce::String count(int number, const char* noun)
{
    return juce::String(number) + " " + noun + (number == 1 ? "" : "s");
}

// The leading space belongs to the result, as callers append it directly to the output of count:
// "1 sample" + " is".
const char* isOrAre(int number)
{
    return number == 1 ? " is" : " are";
}

const char* wasOrWere(int number)
{
    return number == 1 ? " was" : " were";
}

ImportFolderView describeSettings()
{
    const auto& files = *ZOR_FileManager::getInstance();
    const auto folder = files.getImportedFolder();

    ImportFolderView view{.title = "Import Folder Location",
                          .lines = {displayPath(folder)},
                          .primaryText = "Done",
                          .isSettings = true,
                          .canShowFolder = folder.isDirectory(),
                          .canUseDefault = !files.isImportedFolderDefault()};
    // A missing folder is reported but doesn't block the view: the user can still choose another
    // one or press Done.
    if (!view.canShowFolder)
        view.lines.add("This folder can't be found. Is its drive connected?");
    return view;
}

ImportFolderView describeProgress(const ZOR_ImportedLibraryTask& task, bool isMoving)
{
    const int done = task.getProgressDone();
    const int total = task.getProgressTotal();
    const bool isStopping = task.isCancelRequested();
    const auto counter = juce::String(done) + " of " + juce::String(total);

    // Giving progress a value, even 0, sets this view apart from the others, which leave it unset.
    // A total of 0 would divide by zero, so it counts as no progress; 25 of 100 gives 0.25.
    ImportFolderView view{.title = isMoving ? "Moving Samples" : "Adding Samples",
                          .progress = total > 0 ? static_cast<float>(done) / static_cast<float>(total) : 0.0f};
    if (isMoving)
        view.lines.add(isStopping ? "Putting everything back..." : counter + " files");
    else
        view.lines.add(counter);
    // Once a stop is requested the button text stays empty, which hides the button and prevents a
    // second request.
    if (!isStopping)
        view.secondaryText = isMoving ? "Cancel" : "Stop";
    return view;
}

// Lists only the counters above zero, in the order below: 3 moved and 1 still missing give "3
// moved, 1 still missing." If all are zero, the fallback sentence is used.
juce::String summarise(const ImportResults& results)
{
    const std::pair<int, const char*> counters[]{{results.moved, " moved"},
                                                 {results.foundAgain, " found again"},
                                                 {results.added, " added"},
                                                 {results.stillMissing, " still missing"}};
    juce::StringArray parts;
    for (const auto& [number, what] : counters)
        if (number > 0)
            parts.add(juce::String(number) + what);
    return parts.isEmpty() ? "Everything is already in place." : parts.joinIntoString(", ") + ".";
}
} // namespace

ImportFolderView describeTask(const ZOR_ImportedLibraryTask& task)
{
    // Dropped folders are imported without the dialog's attention.
    if (task.getMode() == ZOR_ImportedLibraryTask::Mode::importFolders)
        return describeSettings();

    // While scanning, the progress counter holds the number of files found so far, and there is no
    // total to show yet.
    const int found = task.getProgressDone();
    switch (task.getStatus())
    {
        case ImportStatus::scanning:
            return {.title = "Looking at Folder",
                    .lines = {found < 1 ? "One moment..." : count(found, "file") + " found..."},
                    .secondaryText = "Cancel"};
        case ImportStatus::awaitingConfirmation: return describePlan(task.getPlan());
        case ImportStatus::moving: return describeProgress(task, true);
        case ImportStatus::adding: return describeProgress(task, false);
        case ImportStatus::finished:
            // Applies the same test as the dialog's refresh, so an empty run shows the settings
            // here even if its results have not been dismissed.
            return hasNothingToReport(task.getResults()) ? describeSettings() : describeResults(task.getResults());
        case ImportStatus::copying:
        case ImportStatus::idle: break;
    }
    return describeSettings();
}

ImportFolderView describePlan(const RelocationPlan& plan)
{
    // A rejected plan offers only OK. The dialog tests the same rejectionText on that click and
    // cancels the task.
    if (plan.rejectionText.isNotEmpty())
        return {.title = "Can't Use This Folder", .lines = {plan.rejectionText}, .primaryText = "OK"};

    // Whether there are samples to move sets the title, the first sentence and the button. With 12
    // rows found and no new files the button reads "Move"; with no rows and 3 new files it reads
    // "Use and Add".
    const bool moves = plan.rowsFound > 0;
    const auto numNew = static_cast<int>(plan.filesToAdd.size());

    juce::StringArray lines{displayPath(plan.newFolder)};
    if (moves)
        lines.add("Your " + count(plan.rowsFound, "imported sample") + " (" +
                  juce::File::descriptionOfSizeInBytes(plan.bytesToCopy) + ") will move here.");
    else if (!plan.oldFolderExists)
        lines.add("Your current Imported folder can't be found, so nothing will be moved.");

    if (plan.rowsMissing > 0)
        lines.add(count(plan.rowsMissing, "sample") + isOrAre(plan.rowsMissing) +
                  " already missing and can't be moved.");
    if (numNew > 0)
        lines.add("This folder already has " + count(numNew, "sample") +
                  (plan.numNewTagFolders > 0 ? " in " + count(plan.numNewTagFolders, "folder") : "") +
                  ". They'll be added to your library.");
    // Either limit is enough, and both are exclusive: 1000 samples in 50 folders bring no warning,
    // 1001 samples do.
    if (numNew > kManySamples || plan.numNewTagFolders > kManyFolders)
        lines.add("That is a lot of samples. Adding them may take a while.");
    lines.add("New imports will go here from now on.");

    const auto* const withoutAdding = moves ? "Move" : "Use Folder";
    const auto* const withAdding = moves ? "Move and Add" : "Use and Add";
    return {.title = moves ? "Move Imported Samples?" : "Use This Folder?",
            .lines = lines,
            .primaryText = numNew > 0 ? withAdding : withoutAdding,
            .secondaryText = "Cancel"};
}

ImportFolderView describeResults(const ImportResults& results)
{
    // An error replaces the whole summary, so counters from the part that did run are not shown.
    if (results.errorText.isNotEmpty())
        return {.title = "Couldn't Finish", .lines = {results.errorText}, .primaryText = "OK"};

    juce::StringArray lines;
    // A stopped run that had moved something gets neither of these lines and starts with the
    // summary. Coming from describeTask, a stopped run without an error has moved, added or found
    // at least one sample.
    if (!results.stopped)
        lines.add(displayPath(results.folder));
    else if (results.moved == 0)
        lines.add("Nothing was moved. Your samples are where they were.");
    lines.add(summarise(results));

    if (const int n = results.notAdded; n > 0)
        lines.add(count(n, "sample") + wasOrWere(n) + " not added. Rebuild Imported Samples adds the rest.");
    if (const int n = results.tooLong; n > 0)
        lines.add(count(n, "sample") + isOrAre(n) + " longer than 20 seconds and will play shortened.");
    if (const int n = results.unreadable; n > 0)
        lines.add(count(n, "file") + " couldn't be read and" + wasOrWere(n) + " left out.");
    return {.title = results.stopped ? "Stopped" : "Imported Folder Changed", .lines = lines, .primaryText = "OK"};
}

// Chosen by the dialog's own flag, not by describeTask, because the dialog's task is idle while
// this shows. isSettings stays false, so OK takes the notice away and leaves the dialog open.
ImportFolderView describeBusyNotice()
{
    return {.title = "One Moment",
            .lines = {"Quarvo is already working on your Imported folder in another window."},
            .primaryText = "OK"};
}

bool hasNothingToReport(const ImportResults& results)
{
    // Samples still missing, not added or unreadable don't count here, since they are no change
    // made by the run. A run that was not stopped is always reported, even with all counters at
    // zero.
    return results.stopped && results.errorText.isEmpty() && results.moved + results.added + results.foundAgain == 0;
}
} // namespace zor
