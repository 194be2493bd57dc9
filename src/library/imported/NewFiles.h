#pragma once

#include "library/imported/ImportRun.h"

namespace zor
{
struct NewFile
{
    juce::File file;

    /** Set for a file that stays where it is. Any other lies in the Imported folder, which gives it its tag. */
    std::optional<juce::String> linkTag{};

    /** Of a copy that this run made: the file it was copied from. */
    std::optional<juce::File> copiedFrom{};
};

using NewFiles = std::vector<NewFile>;

/** The step in which every run ends: each file that has no row yet is analysed and gets one. False when rows
    could not be written. */
bool addNewFiles(ImportRun& run, const NewFiles& files);

/** Copies the audio files of dropped folders into the Imported folder, or only lists them for linking. The files
    that could not be copied are noted in the results, and the others come in all the same. None when the run is
    stopped. */
std::optional<NewFiles> collectDroppedFolders(ImportRun& run, const juce::StringArray& paths, bool copyFiles);

/** Adds the files of dropped folders. The copies that this run made and that got no row, for want of room in the
    database, go again, and count among the files that did not come in. */
void addDroppedFiles(ImportRun& run, const NewFiles& files);
} // namespace zor
