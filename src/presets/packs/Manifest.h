#pragma once

#include "library/SampleDescriptor.h"

#include <vector>

namespace zor
{
inline constexpr auto kManifestName = "quarvo-pack.xml";

/** What a pack says of itself. A sample's audio is the entry that has the file name of its `local_path`. */
struct Manifest
{
    juce::String packName;
    std::vector<ZOR_SampleDescriptor> samples{};

    std::unique_ptr<juce::XmlElement> toXml() const;
    static Manifest fromXml(const juce::XmlElement& root);
};

inline juce::String withFileName(const juce::String& storedPath, const juce::String& fileName)
{
    return storedPath.dropLastCharacters(fileNameOf(storedPath).length()) + fileName;
}
} // namespace zor
