#pragma once

#include "library/imported/ImportRun.h"

/** The small files in the data folder that remember what was done to the Imported folder, and the backups. */
namespace zor
{
struct FolderSnapshot
{
    juce::String signature; ///< changes when an audio file comes, goes, moves or is written to
    bool changedRecently;   ///< a file may still be on its way in
};

/** Of the Imported folder. None when the run is stopped. */
std::optional<FolderSnapshot> computeSnapshot(ImportRun& run);

juce::String readLastSignature();
void writeLastSignature(const juce::String& signature);

/** An import that copies into the Imported folder notes that it is under way, and takes the note back once every
    copy has its row; a note that stays says that copies may lie there without rows. */
void noteCopiesUnderWay();
void noteCopiesHaveRows();
bool mayHaveCopiesWithoutRows();

bool isLibraryPrepared();
void markLibraryPrepared(const ImportResults& results);

/** Made once, and kept for good. */
[[nodiscard]] bool backUpBeforeFirstRebuild();

/** The three newest are kept. */
[[nodiscard]] bool backUpBeforeRebuild();
} // namespace zor
