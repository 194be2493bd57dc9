#pragma once

#include "platform/Notices.h"

#include <juce_core/juce_core.h>

#include <vector>

/** How an import, an export or a change of cover ended. */
enum class PackResult
{
    importFailed,
    imported,
    packNotWritten,
    exported,
    noTempFolder,
    manifestMissing,
    noSampleFolder,
    noPresets,
    imageInvalid,
    imageWrongSize,
    imageStored,
    imageNotWritten,
    noSuchBank,
    twoFilesOfOneName,
    exportStopped, ///< by a cancel
    importStopped
};

struct PackOutcome
{
    PackResult result;
    juce::String packName{};
    juce::File packFile{};     ///< where an exported pack is
    int renamedPresets = 0;    ///< presets of an imported pack that came in under new names, since the bank had others
    juce::String sharedName{}; ///< the name that two different files of a pack that was not imported have
};

namespace zor
{
using PackMessage = Notice;

/** What the user is told, in order: a failed import's reason, when there is one, comes before the failure itself. */
std::vector<PackMessage> messagesFor(const PackOutcome& outcome);
} // namespace zor
