/*
 * Checks the JSON files that keep what was heard in a sample. The fixture writes one for a
 * five-byte file, together with that file's stamp. The tests then change the text on disk and read
 * it back. Reading gives a result only if the text is complete and the stamp still fits the sample
 * file.
 */
#include "library/browser/AnalysisFile.h"

#include "support/Sandbox.h"

#include <gtest/gtest.h>

namespace
{
namespace AnalysisFile = SampleBrowserTags::AnalysisFile;

struct AnalysisFiles : testing::Test
{
    AnalysisFiles()
    {
        // Five bytes, which the tests look for as the fileSize.
        sample.replaceWithText("audio");
        // Has more than three decimals, to show the rounding in the file.
        result.bars[0] = 0.12345f;
        EXPECT_TRUE(
            AnalysisFile::write(folder, {.name = "[One]", .uuid = "one"}, zor::stampOf(sample), result).wasOk());
    }

    auto read() const { return AnalysisFile::read(folder, "one", sample); }

    // The members are set up in this order and before the constructor's body, so the folder must
    // come before the file inside it.
    const juce::File folder = test::scratchFile("Analysis"), sample = test::scratchFile("one.wav");
    const juce::File file = folder.getChildFile("one.json");
    SampleBrowserTags::AnalysisResult result{"808", {}, std::vector(56, 0.5f), std::vector(56, 0xff3a71ffU), 1.25};
};

TEST_F(AnalysisFiles, HaveTheirFormatAndReadBackWithRoundedBars)
{
    const auto text = file.loadFileAsString();
    EXPECT_TRUE(text.startsWith("{\r\n  \"version\": 1,\r\n  \"uuid\": \"one\",\r\n  \"name\": \"[One]\",\r\n"
                                "  \"fileSize\": 5,\r\n  \"fileModified\": "))
        << text;
    EXPECT_TRUE(text.contains("\"seconds\": 1.25,\r\n  \"type\": \"808\",\r\n  \"styles\": [],\r\n"
                              "  \"bars\": [\r\n    0.123,\r\n    0.5,"));
    EXPECT_TRUE(text.endsWith("    \"ff3a71ff\"\r\n  ]\r\n}"));

    // Bars are stored with three decimals, so 0.12345 comes back as 0.123.
    result.bars[0] = 0.123f;
    EXPECT_EQ(read(), result);
    // A colour with a # and in capitals reads the same.
    file.replaceWithText(text.replace("ff3a71ff", "#FF3A71FF"));
    EXPECT_EQ(read(), result);
}

TEST_F(AnalysisFiles, DamagedAndStaleOnesAreNotUsed)
{
    const auto text = file.loadFileAsString();
    // Taking out a bar leaves 55 instead of 56, and the 1 before fileModified makes it another
    // time. The last text nests so deep that a parser recursing without a limit would run out of
    // stack.
    for (const auto& damaged :
         {text.replace("\"version\": 1", "\"version\": 2"), text.replace("0.123,", ""),
          text.replace("\"fileSize\": 5", "\"fileSize\": 6"), text.replace("\"fileModified\": ", "\"fileModified\": 1"),
          text.substring(0, 500), text.replace("1.25", "99999999999999999999999"), juce::String("[1]"),
          juce::String::repeatedString("[", 500000)})
    {
        file.replaceWithText(damaged);
        EXPECT_FALSE(read()) << damaged.substring(0, 200);
    }
}

TEST_F(AnalysisFiles, NoUuidLeadsOutOfTheFolder)
{
    // Whatever the uuid holds, such as separators of either kind, a home folder or nothing, the
    // file must lie directly in the folder.
    for (const char* uuid : {"../../x", "/etc/x", "~", "~root", "..", "", "a\\..\\b"})
        EXPECT_EQ(AnalysisFile::fileFor(folder, uuid).getParentDirectory(), folder) << uuid;
}
} // namespace
