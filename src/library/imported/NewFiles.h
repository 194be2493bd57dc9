#pragma once

#include "library/imported/ImportRun.h"

namespace zor
{
struct NewFile
{
    juce::File file;

    /** Set for a file that stays where it is. Any other lies in the Imported folder, which gives it its tag. */
    std::optional<juce::String> linkTag{};
};

using NewFiles = std::vector<NewFile>;

/** The step in which every run ends: each file that has no row yet is analysed and gets one. */
void addNewFiles(ImportRun& run, const NewFiles& files);

/** Copies the audio files of dropped folders into the Imported folder, or only lists them for linking. None when
    that is stopped or fails. */
std::optional<NewFiles> collectDroppedFolders(ImportRun& run, const juce::StringArray& paths, bool copyFiles);
} // namespace zor
