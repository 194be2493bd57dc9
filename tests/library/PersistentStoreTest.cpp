#include "library/database/PersistentStore.h"

#include "support/Sandbox.h"

#include <gtest/gtest.h>

#include <future>

namespace
{
ZOR_PersistentStore& store()
{
    return *ZOR_PersistentStore::getInstance();
}

juce::File databaseFile()
{
    return ZOR_FileManager::getInstance()->getDatabaseFile();
}

ZOR_SampleDescriptor record(const juce::String& uuid)
{
    return {.name = "name of " + uuid, .local_path = "/808/" + uuid, .uuid = uuid};
}

/** What another program sees: one line for each row. */
juce::String query(const juce::String& sql, const juce::File& file = databaseFile())
{
    juce::String text;
    const auto append = [&](std::span<const ZOR_SqlValue> row)
    {
        for (const auto& cell : row)
            text << cell.toString() << (&cell == &row.back() ? "\n" : "|");
    };
    EXPECT_TRUE(zor::SqlConnection(file).execute(sql, {}, append).wasOk());
    return text;
}
} // namespace

TEST(PersistentStore, RowsComeBackAsTheyWereWrittenWhateverTheirTextsHold)
{
    auto sample = record("x'; drop table samples; --");
    sample.name = juce::String::fromUTF8("O'Brien \xc3\xa9\xe9\x9f\xb3 \"?\"");
    sample.midiNote = "36";
    sample.detectedPitch = 65.40625;
    sample.linkTo(juce::File("/home/me/kick.wav"));
    ASSERT_TRUE(store().insertSampleRow(sample).wasOk());
    ASSERT_TRUE(store().insertSampleRow(record("other")).wasOk());

    sample.id = 1;
    EXPECT_EQ(store().readAllSamples()->front(), sample);

    sample.tags = "warm";
    EXPECT_TRUE(store().updateSampleRow(sample).wasOk());
    EXPECT_TRUE(store().updateSampleRow(record("unknown")).failed());
    EXPECT_EQ(query("select _ID, local_path, tags, source from samples"),
              "1|/home/me/kick.wav|warm|linked\n2|/808/other||user\n");

    EXPECT_TRUE(store().deleteSampleRows("' or ''='").wasOk());
    EXPECT_TRUE(store().deleteSampleRows(sample.uuid).wasOk());
    EXPECT_EQ(query("select uuid from samples"), "other\n");
}

TEST(PersistentStore, KeepsFavouritesRecentsAndTags)
{
    for (const auto* uuid : {"b", "a", "c", "' a"})
        store().setFavourite(uuid, true);
    store().setFavourite("c", false);
    EXPECT_EQ(store().getFavouriteUuids().joinIntoString(","), "b,a");

    for (const char use : std::string("zaaaaaaabcb"))
        store().touchRecent(record(juce::String::charToString(use)));
    juce::StringArray recents;
    for (const auto& recent : store().getRecentSamples())
        recents.add(recent.name);
    EXPECT_EQ(recents.joinIntoString(","), "name of b,name of c,name of a");

    for (const auto* tag : {"Snares", "snares", "Snares", "Imported", "O'Brien"})
        EXPECT_TRUE(store().addTag(tag).wasOk());
    ASSERT_TRUE(store().insertSampleRow(record("a")).wasOk());
    for (const auto* tag : {"Imported", "O'Brien"})
        EXPECT_TRUE(store().removeTagIfUnused(tag).wasOk());
    EXPECT_EQ(store().getTagNames().joinIntoString(","), "Snares,snares,Imported");
}

TEST(PersistentStore, ADamagedFileFailsEveryOperationAndIsLeftAlone)
{
    const auto contents = juce::String::repeatedString("not a database ", 500);
    databaseFile().replaceWithText(contents);

    EXPECT_FALSE(store().readAllSamples());
    EXPECT_TRUE(store().insertSampleRow(record("a")).failed());
    EXPECT_TRUE(store().addTag("a").failed());
    EXPECT_TRUE(store().backUpTo(test::scratchFile("backups/copy.db")).failed());
    EXPECT_EQ(test::scratchFile("backups").getNumberOfChildFiles(juce::File::findFiles), 0);

    ZOR_PersistentStore::deleteInstance();
    EXPECT_EQ(databaseFile().loadFileAsString(), contents);
}

TEST(PersistentStore, AFailedWriteOrBatchSaysSoAndKeepsNothing)
{
    ASSERT_TRUE(store().insertSampleRow(record("a")).wasOk());
    {
        const test::FullDisk full;
        EXPECT_TRUE(store().insertSampleRow(record("b")).failed());
        EXPECT_TRUE(store().changeSampleRow("a", [](auto& row) { row.name = "new"; }).failed());
    }

    const auto failsHalfWay = [] { return store().addTag("tag") ? juce::Result::fail("no") : juce::Result::ok(); };
    EXPECT_TRUE(store().inTransaction(failsHalfWay).failed());
    EXPECT_TRUE(store().getTagNames().isEmpty());

    const auto backup = test::scratchFile("copy.db");
    ASSERT_TRUE(store().backUpTo(backup).wasOk());
    EXPECT_EQ(query("select name from samples", backup), "name of a\n");
}

TEST(PersistentStore, WaitsForAnotherInstanceThatIsWriting)
{
    store();
    std::future<bool> ours;
    zor::SqlConnection other(databaseFile());
    const auto holdTheLock = [&]
    {
        ours = std::async(std::launch::async, [] { return store().addTag("ours").wasOk(); });
        EXPECT_EQ(ours.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
        return other.execute("insert into tags (name) values ('theirs')");
    };

    EXPECT_TRUE(other.inTransaction(holdTheLock).wasOk());
    EXPECT_TRUE(ours.get());
    EXPECT_EQ(store().getTagNames().joinIntoString(","), "theirs,ours");
}
