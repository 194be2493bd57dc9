/*
 * Pins the layout that copyXmlToBinary writes and readXmlFromBinary accepts: "VC2!", a
 * little-endian 32-bit length, the text and a closing zero byte. blockOf builds such blocks by
 * hand, so writer and reader are each held to it and not merely to one another.
 */
#include "presets/BinaryXml.h"

#include <gtest/gtest.h>

namespace
{
using namespace std::string_literals;

// A given `length` goes into the header in place of the true one, so a block can claim more or
// less text than it carries.
std::string blockOf(const std::string& text, std::optional<juce::uint32> length = {})
{
    const auto field = juce::ByteOrder::swapIfBigEndian(length.value_or(text.size()));
    return "VC2!" + std::string(reinterpret_cast<const char*>(&field), sizeof field) + text + '\0';
}

std::unique_ptr<juce::XmlElement> read(const std::string& bytes)
{
    return zor::readXmlFromBinary(bytes.data(), bytes.size());
}

TEST(BinaryXml, WritesTheExactLayoutAndReadsItBack)
{
    juce::XmlElement root("a");
    root.createNewChildElement("b")->setAttribute("name", juce::String::fromUTF8("B\xc3\xa4ss <&>"));
    const auto text = R"(<a><b name="B&#228;ss &lt;&amp;&gt;"/></a>)"s;

    for (const auto& [declaration, expected] :
         {std::pair(zor::XmlDeclaration::omit, text),
          std::pair(zor::XmlDeclaration::include, R"(<?xml version="1.0" encoding="UTF-8"?> )" + text)})
    {
        const auto block = zor::copyXmlToBinary(root, declaration);
        EXPECT_EQ(std::string(block.begin(), block.end()), blockOf(expected));
        EXPECT_TRUE(root.isEquivalentTo(read(blockOf(expected)).get(), false));
    }
}

TEST(BinaryXml, ALengthBeyondTheDataIsCutToIt)
{
    EXPECT_NE(read(blockOf("<a/>", 1'000'000)), nullptr);
}

TEST(BinaryXml, AnythingElseGivesNoRoot)
{
    std::string deep;
    for (int level = 0; level < 100'000; ++level)
        deep += "<a>";

    // The length 2 leaves just "<a" of the text. The s suffix keeps the zero byte at the front of
    // "\0<a/>", which a plain literal would end at.
    for (const auto& bytes : {""s, "<tesmo_preset/>"s, "VC2!\4\0\0\0"s, "PK\3\4\4\0\0\0<a/>"s, blockOf("<a/>", 0),
                              blockOf("<a/>", 0x80000004), blockOf("<a/>", 2), blockOf("\0<a/>"s), blockOf("<a><b>"),
                              blockOf(deep), blockOf(R"(<!DOCTYPE a [<!ENTITY x "&x;&x;">]><a b="&x;"/>)")})
        EXPECT_EQ(read(bytes), nullptr) << bytes.substr(0, 40);
}
} // namespace
