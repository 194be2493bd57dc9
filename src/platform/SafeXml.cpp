#include "platform/SafeXml.h"

namespace zor
{
namespace
{
constexpr int kMaxDepth = 64;
constexpr auto kNotFound = std::string_view::npos;

/** The position of the ">" that ends the tag at `start`; one inside a quoted value does not count. */
size_t endOfTag(std::string_view text, size_t start)
{
    auto at = text.find_first_of("\"'>", start);
    while (at != kNotFound && text[at] != '>')
    {
        at = text.find(text[at], at + 1);
        if (at != kNotFound)
            at = text.find_first_of("\"'>", at + 1);
    }
    return at;
}

/** Whether the text has a processing instruction other than the declaration at its head. The framework's parser
    loops for ever on one that is followed by text inside an element, and our own files never hold one. */
bool hasInstructionInBody(std::string_view text)
{
    const auto bodyStart = text.starts_with("<?") ? text.find("?>") : 0;
    return bodyStart == kNotFound || text.find("<?", bodyStart) != kNotFound;
}

bool isSafeToParse(std::string_view text)
{
    if (text.find("<!DOCTYPE") != kNotFound || hasInstructionInBody(text))
        return false;

    int depth = 0;
    for (auto at = text.find('<'); at != kNotFound; at = text.find('<', at))
    {
        const auto tag = text.substr(at);
        if (tag.starts_with("<!--"))
            at = text.find("-->", at + 4);
        else if (tag.starts_with("<![CDATA["))
            at = text.find("]]>", at);
        else if (tag.starts_with("<?"))
            at = text.find("?>", at + 2);
        else if (tag.starts_with("</"))
        {
            at = text.find('>', at);
            depth = std::max(0, depth - 1);
        }
        else if (at = endOfTag(text, at); at != kNotFound && text[at - 1] != '/' && ++depth > kMaxDepth)
            return false;

        if (at == kNotFound)
            return false;
    }
    return true;
}
} // namespace

std::unique_ptr<juce::XmlElement> parseUntrustedXml(std::string_view text)
{
    constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    text = text.substr(0, text.find('\0'));

    const auto size = static_cast<int>(std::min<size_t>(text.size(), std::numeric_limits<int>::max()));
    if (size == 0 || !juce::CharPointer_UTF8::isValidString(text.data(), size) || !isSafeToParse(text))
        return nullptr;

    return juce::parseXML(juce::String::fromUTF8(text.data(), size));
}

std::unique_ptr<juce::XmlElement> parseUntrustedXmlFile(const juce::File& file)
{
    juce::MemoryBlock bytes;
    return file.loadFileAsData(bytes) ? parseUntrustedXml({bytes.begin(), bytes.getSize()}) : nullptr;
}
} // namespace zor
