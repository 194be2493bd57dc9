/*
 * Turns an XML element into a length-prefixed block and back. The file reader checks the size,
 * loads the file whole and hands its bytes to the in-memory reader, which checks the header before
 * the text goes to the parser.
 */
#include "presets/BinaryXml.h"

#include "platform/SafeXml.h"

namespace zor
{
namespace
{
constexpr std::string_view kMagic = "VC2!";
constexpr size_t kHeaderBytes = 8;
} // namespace

juce::MemoryBlock copyXmlToBinary(const juce::XmlElement& root, XmlDeclaration declaration)
{
    const auto oneLine = juce::XmlElement::TextFormat().singleLine();
    const auto text = root.toString(declaration == XmlDeclaration::include ? oneLine : oneLine.withoutHeader());

    juce::MemoryOutputStream out;
    out.write(kMagic.data(), kMagic.size());
    // The count leaves out the NUL that writeString appends: a text of 100 bytes stores 100 and
    // makes a block of 4 + 4 + 100 + 1 = 109.
    out.writeInt(static_cast<int>(text.getNumBytesAsUTF8()));
    out.writeString(text);
    return out.getMemoryBlock();
}

std::unique_ptr<juce::XmlElement> readXmlFromBinary(const void* data, size_t size)
{
    if (data == nullptr || size <= kHeaderBytes)
        return nullptr;

    const std::string_view block(static_cast<const char*>(data), size);
    const auto length = static_cast<juce::int32>(juce::ByteOrder::littleEndianInt(block.data() + kMagic.size()));
    if (!block.starts_with(kMagic) || length <= 0)
        return nullptr;

    // substr cuts the count to what is there, so a 20-byte block that claims 100 bytes of text
    // yields its last 12.
    return parseUntrustedXml(block.substr(kHeaderBytes, static_cast<size_t>(length)));
}

std::unique_ptr<juce::XmlElement> readXmlFromBinary(const juce::File& file)
{
    // Pipes and devices have no size, and so are never opened.
    const auto size = file.getSize();
    juce::MemoryBlock bytes;
    if (size == 0 || size > kMaxBlockFileBytes || !file.loadFileAsData(bytes))
        return nullptr;

    return readXmlFromBinary(bytes.getData(), bytes.getSize());
}

std::vector<juce::XmlElement*> childrenTagged(const juce::XmlElement& parent, juce::StringRef tag)
{
    std::vector<juce::XmlElement*> children;
    for (auto* child : parent.getChildIterator())
        if (isTagged(*child, tag))
            children.push_back(child);
    return children;
}
} // namespace zor
