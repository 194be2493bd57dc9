#pragma once

#include "library/imported/ImportedLibraryTask.h"

namespace zor
{
/** What the import folder dialog shows. A button without a text is hidden. */
struct ImportFolderView
{
    juce::String title{};
    juce::StringArray lines{};
    juce::String primaryText{};
    juce::String secondaryText{};
    std::optional<float> progress{};

    /** Only the settings view has the row of folder buttons. */
    bool isSettings = false;
    bool canShowFolder = false;
    bool canUseDefault = false;

    bool operator==(const ImportFolderView&) const = default;
};

ImportFolderView describeTask(const ZOR_ImportedLibraryTask& task);
ImportFolderView describePlan(const RelocationPlan& plan);
ImportFolderView describeResults(const ImportResults& results);
ImportFolderView describeBusyNotice();

/** A run that was stopped before it changed anything needs no summary. */
bool hasNothingToReport(const ImportResults& results);
} // namespace zor
