#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <string_view>

namespace zor
{
/** Parses XML that came from outside. Gives no root for text that is not well-formed UTF-8 XML, and none for what
    would bring the framework's recursive parser down: very deep nesting, or a document type with its entities. */
std::unique_ptr<juce::XmlElement> parseUntrustedXml(std::string_view text);

std::unique_ptr<juce::XmlElement> parseUntrustedXmlFile(const juce::File& file);
} // namespace zor
