#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/** The binary XML block that wraps presets, the pack manifest and the processor's state: the bytes "VC2!", the
    length of the text as 32 bits, little-endian, the XML on one line as UTF-8, and a NUL. */
namespace zor
{
enum class XmlDeclaration
{
    omit,   ///< preset files and the pack manifest
    include ///< the processor's state
};

juce::MemoryBlock copyXmlToBinary(const juce::XmlElement& root, XmlDeclaration declaration = XmlDeclaration::omit);

/** Gives no root for anything that is not a block, whatever the bytes are. */
std::unique_ptr<juce::XmlElement> readXmlFromBinary(const void* data, size_t size);

/** A preset has some 10 kB. A file larger than this is no block of ours, and is never read into memory. */
inline constexpr juce::int64 kMaxBlockFileBytes = 16 << 20;

/** Also gives no root for a file that cannot be read or is larger than `kMaxBlockFileBytes`. */
std::unique_ptr<juce::XmlElement> readXmlFromBinary(const juce::File& file);

/** The children with this tag. In stored XML tags match in any letter case, attribute names only exactly. */
std::vector<juce::XmlElement*> childrenTagged(const juce::XmlElement& parent, juce::StringRef tag);

inline bool isTagged(const juce::XmlElement& element, juce::StringRef tag)
{
    return element.getTagName().equalsIgnoreCase(tag);
}
} // namespace zor
