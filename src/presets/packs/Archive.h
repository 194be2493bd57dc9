#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** The ZIP layer of a pack. */
namespace zor
{
struct ArchiveEntry
{
    juce::File source;
    juce::String name;
};

/** A file that is in the way is replaced only by a complete archive. */
[[nodiscard]] bool writeArchive(const juce::File& archive, const std::vector<ArchiveEntry>& entries);

/** Unpacks an archive that anyone may have made. It fails for one that is damaged, holds more than `maxBytes` or a
    symbolic link, or names a place outside `folder`; what it has unpacked by then stays. */
[[nodiscard]] bool unpackArchive(const juce::File& archive, const juce::File& folder, juce::int64 maxBytes);
} // namespace zor
