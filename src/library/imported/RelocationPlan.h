#pragma once

#include "library/imported/NewFiles.h"
#include "platform/Folders.h"

namespace zor
{
/** What moving the Imported folder would do, or why it cannot be done. */
struct RelocationPlan
{
    struct Item
    {
        juce::File source;
        juce::File destination; ///< has another name when a different file is in the way
        bool needsCopy;         ///< false when the same bytes are there already
        FileStamp sourceStamp;
    };

    juce::File oldFolder{}; ///< with its links resolved, as are the sources
    juce::File newFolder{};
    juce::String rejectionText{};

    bool oldFolderExists = true;
    int rowsFound = 0;
    int rowsMissing = 0;
    juce::int64 bytesToCopy = 0;
    std::vector<Item> items{};

    NewFiles filesToAdd{}; ///< audio that lies in the new folder already and that the library does not know
    int numNewTagFolders = 0;
};

/** Changes nothing but that it makes `newFolder`. The plan is incomplete when the run was stopped or has failed. */
RelocationPlan planRelocation(ImportRun& run, const juce::File& newFolder);
} // namespace zor
