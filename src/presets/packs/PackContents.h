#pragma once

#include "presets/packs/Archive.h"
#include "presets/packs/Manifest.h"

namespace zor
{
/** What goes into the pack of a bank, but for the manifest's own file. */
struct PackContents
{
    std::vector<ArchiveEntry> entries;
    Manifest manifest;
    bool hasPresets = false;
};

/** Every file below the bank's folder and the audio of the samples that its presets play. The archive has no
    folders, so files that share a name get different ones. */
PackContents collectPackFiles(const juce::String& bank);
} // namespace zor
