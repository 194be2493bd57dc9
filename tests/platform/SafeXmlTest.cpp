/*
 * Checks that zor::parseUntrustedXml reads a wide document whole, and returns null for text that
 * is malformed, very deeply nested or declares entities.
 */
#include "platform/SafeXml.h"

#include <gtest/gtest.h>

namespace
{
std::string repeated(const char* text, int count)
{
    return juce::String::repeatedString(text, count).toStdString();
}

TEST(SafeXml, ReadsWideDocumentsWithMarkupInValuesAndComments)
{
    // Each repeat adds two siblings, so 500 repeats make the 1000 children. The brackets inside
    // the comment and the attribute values must not count as tags.
    const auto root = zor::parseUntrustedXml("<?xml version=\"1.0\"?><a><!-- <x> -->" +
                                             repeated("<b v='>'/><c v=\"/>\"></c>", 500) + "</a>");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getNumChildElements(), 1000);
}

TEST(SafeXml, HostileTextGivesNoRoot)
{
    for (const auto& text :
         {repeated("<a>", 100000), repeated("<a v='/>'>", 100000), repeated("<a><!-- </a> -->", 100000),
          repeated("<a><![CDATA[</a>]]>", 100000), std::string("<!DOCTYPE a [<!ENTITY e \"&e;&e;\">]><a>&e;</a>"),
          std::string("<a v='\xff'/>"), std::string("<a><?p?>text</a>"), std::string("<a b=\"c\"=\"d\"<?p?>\n></a>"),
          std::string("<a"), std::string()})
        EXPECT_EQ(zor::parseUntrustedXml(text), nullptr) << text.substr(0, 40);
}
} // namespace
