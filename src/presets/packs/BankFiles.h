#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace zor
{
/** Copies the presets and images that lie directly in `unpackedFolder` into the bank. A file of the bank is never
    replaced: a preset whose name is taken by another comes in under the first free name ("P1 (2).tesm", named so
    inside too), one that is there already is left as it is, and a bank keeps its own cover. So the same pack
    brought in twice changes nothing the second time.

    Returns how many presets came in under new names; nothing when a file could not be copied. */
[[nodiscard]] std::optional<int> copyBankFiles(const juce::File& unpackedFolder, const juce::String& bank);

/** The most bytes that a file of a bank can have which a pack may bring, since each is read whole; nothing for a
    file that a bank does not take. */
std::optional<juce::int64> maxBytesOfBankFile(const juce::String& path);
} // namespace zor
