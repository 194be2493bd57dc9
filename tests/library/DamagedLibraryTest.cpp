#include "support/DamagedLibrary.h"

#include "library/SampleManager.h"
#include "library/imported/ImportedLibraryTask.h"
#include "platform/Notices.h"
#include "support/Sandbox.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
using namespace test::damaged;

juce::MemoryBlock bytesOf(const juce::File& file)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData(bytes);
    return bytes;
}

struct DamagedLibrary : testing::TestWithParam<NamedDamage>
{
};

TEST_P(DamagedLibrary, IsSetAsideAndGivesEveryRowThatCanBeReadUnderItsIdAndTheRestFromTheImportedFolder)
{
    writeLibrary();
    const auto [all, readable] = damage(GetParam().damage);
    const auto damagedBytes = bytesOf(databaseFile());

    ZOR_SampleManager manager;
    auto& task = manager.getImportTask();
    ASSERT_TRUE(test::pumpUntil([&] { return !task.isActive(); }));
    test::pumpMessages();

    const auto setAside = databaseFile().getSiblingFile("Quarvo-damaged.db");
    EXPECT_TRUE(bytesOf(setAside) == damagedBytes) << "set aside as it was";
    const auto notices = zor::takeNotices();
    ASSERT_EQ(notices.size(), 1U);
    EXPECT_EQ(notices[0].title, "The library was damaged");
    EXPECT_TRUE(notices[0].text.contains(setAside.getFullPathName())) << notices[0].text;

    auto found = rowsOf(databaseFile());
    EXPECT_EQ(rowsMissing(readable, found), "") << "every row that can be read, under its id";
    EXPECT_GT(readable.at("samples").size(), 30U);
    EXPECT_EQ(found["samples"].size(), static_cast<size_t>(kNumSamples)) << "a row for each file, one each";
    EXPECT_EQ(manager.getSamples()->size(), static_cast<size_t>(kNumSamples));
    std::set<juce::String> paths;
    for (const auto& [id, text] : found["samples"])
        paths.insert(juce::StringArray::fromTokens(text, "|", "")[1]);
    EXPECT_EQ(paths.size(), static_cast<size_t>(kNumSamples));

    found.erase("samples"); // those that were rebuilt may take the ids of those that were lost
    EXPECT_EQ(rowsMissing(found, all), "") << "nothing that was not there";

    const auto dropped = test::writeWav(test::scratchFile("dropped.wav"), test::makeSine(55.0, 0.1));
    EXPECT_EQ(manager.addSamplesFromFiles({dropped.getFullPathName()}).size(), 1U) << "the new library takes more";
}

INSTANTIATE_TEST_SUITE_P(, DamagedLibrary, testing::ValuesIn(kDamages), [](const auto& row) { return row.param.name; });
} // namespace
