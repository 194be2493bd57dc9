#pragma once

#include "library/imported/ImportRun.h"

namespace zor
{
/** Moves the Imported folder and adds the audio that `newFolder` already holds. Whatever fails and whenever the
    program dies, every row names a file that holds its own audio.

    The rows and the location file cannot change in one step, so it is the order that makes this safe:
    1. The new folder gets a copy of everything, and the disk is flushed.
    2. Rows whose stored path would be wrong in the new folder are linked to their old files, which is right on both
       sides of the switch.
    3. The location file changes. Up to here, a failure or a stop undoes all.
    4. Those rows get their new stored paths, and `onSwitched` is called.
    5. The old files, which nothing names any more, are deleted. */
void relocateImportedFolder(ImportRun& run, const juce::File& newFolder, const std::function<void()>& onSwitched);
} // namespace zor
