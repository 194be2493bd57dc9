/*
 * Checks that opening a library with a damaged database rebuilds it and keeps the damaged bytes
 * beside the new file. The parameterised test writes a library, damages it in one given way, lets
 * a manager run its import task to the end and compares the rows from before and after. The second
 * test covers a truncated file whose journal still holds late rows. Rows are compared as text,
 * found by table and id.
 */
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

// A file that cannot be read gives an empty block, so its comparison with bytes that are not empty
// fails.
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
    // Read before the manager exists, because opening the library sets these bytes aside and puts
    // a new file in their place.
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
    // Guards the check above, which would pass with nothing to compare if no row were readable.
    EXPECT_GT(readable.at("samples").size(), 30U);
    EXPECT_EQ(found["samples"].size(), static_cast<size_t>(kNumSamples)) << "a row for each file, one each";
    EXPECT_EQ(manager.getSamples()->size(), static_cast<size_t>(kNumSamples));
    // The path is the second field of a row's text. As many distinct paths as rows means that no
    // file has two rows.
    std::set<juce::String> paths;
    for (const auto& [id, text] : found["samples"])
        paths.insert(juce::StringArray::fromTokens(text, "|", "")[1]);
    EXPECT_EQ(paths.size(), static_cast<size_t>(kNumSamples));

    found.erase("samples"); // those that were rebuilt may take the ids of those that were lost
    EXPECT_EQ(rowsMissing(found, all), "") << "nothing that was not there";

    const auto dropped = test::writeWav(test::scratchFile("dropped.wav"), test::makeSine(55.0, 0.1));
    EXPECT_EQ(manager.addSamplesFromFiles({dropped.getFullPathName()}).size(), 1U) << "the new library takes more";
}

TEST(DamagedLibraryOfAnInstanceThatDied, WhatOnlyItsJournalHoldsComesOverAndBothAreSetAsideAsTheyWere)
{
    writeLibrary();
    const auto journal = databaseFile().getSiblingFile("Quarvo.db-wal");
    constexpr int kLateRows = 10;
    for (int number = 0; number < kLateRows; ++number)
        ASSERT_TRUE(ZOR_PersistentStore::getInstance()
                        ->insertSampleRow({.local_path = "/Imported/late " + juce::String(number) + ".wav",
                                           .hash = "h",
                                           .uuid = juce::Uuid().toDashedString()})
                        .wasOk());
    // Read while the store is still open, so these texts include the rows that the journal holds.
    const auto late = rowsOf(databaseFile());

    // What a death leaves: the file and the journal as they stand, which a close would join.
    const auto savedFile = test::scratchFile("Quarvo.db"), savedJournal = test::scratchFile("Quarvo.db-wal");
    ASSERT_TRUE(databaseFile().copyFileTo(savedFile) && journal.copyFileTo(savedJournal));
    ZOR_PersistentStore::deleteInstance();
    ASSERT_TRUE(savedFile.moveFileTo(databaseFile()) && savedJournal.moveFileTo(journal));
    std::filesystem::resize_file(databaseFile().getFullPathName().toStdString(),
                                 static_cast<std::uintmax_t>(databaseFile().getSize() / 2));
    const auto damagedBytes = bytesOf(databaseFile()), journalBytes = bytesOf(journal);

    // Called for its effect: making the instance opens the truncated file together with its
    // journal.
    ZOR_PersistentStore::getInstance();
    const auto setAside = databaseFile().getSiblingFile("Quarvo-damaged.db");
    EXPECT_TRUE(bytesOf(setAside) == damagedBytes);
    EXPECT_TRUE(bytesOf(setAside.getSiblingFile("Quarvo-damaged.db-wal")) == journalBytes);

    const auto found = rowsOf(databaseFile());
    // Each match adds one. The id is looked up before at() is used, which would throw for a lost
    // id, and the text must be equal as well.
    int lateRowsFound = 0;
    for (const auto& [id, text] : late.at("samples"))
        lateRowsFound +=
            text.contains("/Imported/late ") && found.at("samples").contains(id) && found.at("samples").at(id) == text;
    EXPECT_EQ(lateRowsFound, kLateRows);
}

INSTANTIATE_TEST_SUITE_P(, DamagedLibrary, testing::ValuesIn(kDamages), [](const auto& row) { return row.param.name; });
} // namespace
