/*
 * Keeps samples, recents, favourites and tags in four tables of one SQLite database, and converts
 * between their rows and sample descriptors. On construction a damaged database is moved aside
 * before the file is opened, missing tables are made, and the rows that can still be read from the
 * damaged file are inserted. After that, operations that change rows return a result, while reads
 * ignore a failed query and give what they got; readAllSamples alone reports the failure.
 */
#include "library/database/PersistentStore.h"

#include "library/database/DamagedDatabase.h"
#include "library/database/SurvivingRows.h"
#include "platform/Notices.h"
#include "platform/Product.h"

namespace
{
constexpr ZOR_SqlColumn kKey{"_ID", "INTEGER PRIMARY KEY"};

// The order and number of columns matter beyond this table: takeOverRowsOf fills columns by
// position, and tableShapedFor tells tables apart by their number of columns.
constexpr ZOR_SqlColumn kSampleColumns[]{kKey,
                                         {"local_path", "TEXT NOT NULL"},
                                         {"hash", "TEXT NOT NULL"},
                                         {"uuid", "TEXT"},
                                         {"midiNote", "TEXT"},
                                         {"bpm", "TEXT"},
                                         {"name", "TEXT"},
                                         {"tags", "TEXT"},
                                         {"type", "TEXT"},
                                         {"detectedPitch", "REAL"},
                                         {"primaryTag", "TEXT"},
                                         {"source", "TEXT"}};
constexpr ZOR_SqlColumn kRecentColumns[]{kKey,
                                         {"uuid", "TEXT NOT NULL"},
                                         {"name", "TEXT NOT NULL"},
                                         {"primaryTag", "TEXT"},
                                         {"midiNote", "TEXT"},
                                         {"lastUsed", "INTEGER NOT NULL"}};
constexpr ZOR_SqlColumn kFavouriteColumns[]{kKey, {"uuid", "TEXT NOT NULL"}};
constexpr ZOR_SqlColumn kTagColumns[]{kKey, {"name", "TEXT NOT NULL"}};

constexpr std::string_view kSampleIndexes[]{"uuid", "local_path"};
constexpr std::string_view kRecentIndexes[]{"lastUsed"};
constexpr std::string_view kFavouriteIndexes[]{"uuid"};
constexpr std::string_view kTagIndexes[]{"name"};

constexpr ZOR_TableSchema kSamples{"samples", kSampleColumns, kSampleIndexes};
constexpr ZOR_TableSchema kRecentSamples{"recent_samples", kRecentColumns, kRecentIndexes};
constexpr ZOR_TableSchema kFavouriteSamples{"favorite_samples", kFavouriteColumns, kFavouriteIndexes};
constexpr ZOR_TableSchema kTags{"tags", kTagColumns, kTagIndexes};

struct TextField
{
    std::string_view column;
    juce::String ZOR_SampleDescriptor::*member;
};

using Sample = ZOR_SampleDescriptor;
// The text fields that samples and recents have in common. A sample row is read and written
// through this list and the next, a recent through this one alone.
constexpr TextField kRecentFields[]{{"uuid", &Sample::uuid},
                                    {"name", &Sample::name},
                                    {"primaryTag", &Sample::primaryTag},
                                    {"midiNote", &Sample::midiNote}};
constexpr TextField kOtherSampleFields[]{{"local_path", &Sample::local_path},
                                         {"hash", &Sample::hash},
                                         {"tags", &Sample::tags},
                                         {"type", &Sample::type},
                                         {"source", &Sample::source}};

/** The source under which a linked sample is stored. A record never has it. */
constexpr auto kLinkedSource = "linked";

/** Pitches are stored with eight decimals. */
constexpr double kPitchStepsPerHz = 1e8;

constexpr auto kUuidCharacters = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ-_{}";

void readFields(std::span<const TextField> fields, const ZOR_SqlRecord& row, Sample& sample)
{
    for (const auto& [column, member] : fields)
        sample.*member = row[column].toString();
}

void writeFields(std::span<const TextField> fields, const Sample& sample, ZOR_SqlRecord& row)
{
    for (const auto& [column, member] : fields)
        row[column] = sample.*member;
}

// Turns a stored row into a descriptor. For a linked sample the stored path also becomes linkPath,
// and the source becomes the user's, so that callers tell a link by its path and never meet the
// stored source.
Sample sampleFrom(const ZOR_SqlRecord& row)
{
    Sample sample;
    readFields(kRecentFields, row, sample);
    readFields(kOtherSampleFields, row, sample);
    sample.id = row["_ID"];
    sample.detectedPitch = row["detectedPitch"];

    if (sample.source == kLinkedSource)
    {
        sample.linkPath = sample.local_path;
        sample.source = zor::kUserSource;
    }
    return sample;
}

// The reverse of sampleFrom. It does not set _ID, which changeSampleRow adds for an update.
ZOR_SqlRecord rowFrom(const Sample& sample)
{
    ZOR_SqlRecord row(kSamples);
    writeFields(kRecentFields, sample, row);
    writeFields(kOtherSampleFields, sample, row);
    // For example, 440.1234567891 is stored as 440.12345679.
    row["detectedPitch"] = std::round(sample.detectedPitch * kPitchStepsPerHz) / kPitchStepsPerHz;

    // This has to follow writeFields, which has put the descriptor's own path and source into the
    // same two columns.
    if (sample.isLinked())
    {
        row["local_path"] = sample.linkPath;
        row["source"] = kLinkedSource;
    }
    return row;
}

// A query that fails counts as no row.
bool hasRow(ZOR_SqlTable& table, const char* clause, const juce::String& value)
{
    bool found = false;
    std::ignore = table.select(clause, {value}, [&](const auto&) { found = true; });
    return found;
}

/** The table that a row whose table is no longer known is shaped for: favourites hold uuids, tags hold names. */
const ZOR_TableSchema* tableShapedFor(const zor::SurvivingRow& row)
{
    // Asks for 36 characters, all lower-case hex digits or hyphens, in five parts. Where the
    // hyphens stand is not checked, and a uuid in capitals does not pass.
    const auto isUuid = [](const juce::String& text)
    {
        return text.length() == 36 && text.containsOnly("0123456789abcdef-") &&
               juce::StringArray::fromTokens(text, "-", "").size() == 5;
    };
    const auto& cells = row.cells;
    // The first column after the key is text that may not be null in all four tables, so a row
    // without text there fits none of them.
    if (cells.size() < 2 || !cells[1].isString())
        return nullptr;
    // Samples have 12 columns and recents 6. Favourites and tags both have 2, so there the text
    // has to decide.
    if (cells.size() == kSamples.columns.size())
        return &kSamples;
    if (cells.size() == kRecentSamples.columns.size())
        return &kRecentSamples;
    if (cells.size() == kTags.columns.size())
        return isUuid(cells[1].toString()) ? &kFavouriteSamples : &kTags;
    return nullptr;
}

/** A damaged library is set aside, and a new one made in its place. */
std::optional<juce::File> setAsideIfDamaged(const juce::File& file)
{
    // This must be done before the database is opened, or the file would be renamed under an open
    // connection. Members are initialised in the order of their declaration, so damagedLibrary has
    // to be declared ahead of database.
    if (!zor::isDamagedDatabase(file))
        return std::nullopt;

    const auto setAside = zor::setAsideDamagedDatabase(file);
    // The caller gets nothing in this case too, as for a sound file, so the constructor opens the
    // file where it is and takes over no rows.
    if (!setAside)
        zor::postNotice({"The library is damaged",
                         "The sample library's database, " + file.getFullPathName() +
                             ", is damaged, and could not be set aside to make a new one. Nothing can be saved in "
                             "the library until it is mended or moved away."});
    return setAside;
}

juce::Result insertText(ZOR_SqlTable& table, const ZOR_TableSchema& schema, std::string_view column,
                        const juce::String& value)
{
    ZOR_SqlRecord row(schema);
    row[column] = value;
    return table.insert(row);
}
} // namespace

JUCE_IMPLEMENT_SINGLETON(ZOR_PersistentStore)

ZOR_PersistentStore::ZOR_PersistentStore()
    : damagedLibrary(setAsideIfDamaged(ZOR_FileManager::getInstance()->getDatabaseFile())),
      database(ZOR_FileManager::getInstance()->getDatabaseFile()),
      samples(database, kSamples),
      recentSamples(database, kRecentSamples),
      favouriteSamples(database, kFavouriteSamples),
      tags(database, kTags)
{
    // Making them is a write, which would wait for other instances; it is hardly ever needed. What cannot be made
    // now shows as a failure of the operations that need it.
    const std::array all{&samples, &recentSamples, &favouriteSamples, &tags};
    // The tables are looked at first, so that an ordinary start with all of them in place writes
    // nothing here.
    if (!std::ranges::all_of(all, &ZOR_SqlTable::isComplete))
        std::ignore = inTransaction(
            [&]
            {
                for (auto* table : all)
                    if (auto made = table->createIfMissing(); made.failed())
                        return made;
                return juce::Result::ok();
            });

    // The rows go into the new tables, so this can only come after those are made.
    if (damagedLibrary)
        takeOverRowsOf(*damagedLibrary);
    needsRebuild = damagedLibrary.has_value();
}

/** The rows keep their ids, by which favourites and recents name no sample but presets do through the uuids. */
void ZOR_PersistentStore::takeOverRowsOf(const juce::File& damaged)
{
    auto tables = zor::readSurvivingRows(damaged);
    // Rows of unknown origin are taken out of the map first, so that the loop goes over a list of
    // its own while it adds to the others. They are appended behind the rows whose table is known,
    // so when two have the same id, the known one is inserted first and stays. A row that fits no
    // table is dropped.
    for (const auto& row : std::exchange(tables[zor::kTableUnknown], {}))
        if (const auto* schema = tableShapedFor(row))
            tables[juce::String(schema->name.data(), schema->name.size())].push_back(row);

    int samplesTaken = 0;
    const auto takeOver = [&](ZOR_SqlTable& table, const ZOR_TableSchema& schema)
    {
        for (const auto& row : tables[juce::String(schema.name.data(), schema.name.size())])
        {
            ZOR_SqlRecord record(schema);
            // SQLite keeps an integer primary key as the row's id and not among its cells, so the
            // key comes from there and the cells are copied from the second on.
            record[schema.columns[0].name] = row.id;
            // Rows may be shorter or longer than the table. A sample row of 11 cells fills
            // local_path to primaryTag and leaves source unset; cells beyond the last column are
            // ignored.
            for (size_t column = 1; column < std::min(row.cells.size(), schema.columns.size()); ++column)
                record[schema.columns[column].name] = row.cells[column];

            // A row that breaks a rule of its table, or has the id of one taken before it, stays behind.
            if (table.insert(record).wasOk() && &schema == &kSamples)
                ++samplesTaken;
        }
    };
    // One transaction spares a commit for each row. A row that cannot be inserted does not end it,
    // since the work reports success whatever became of single rows.
    std::ignore = inTransaction(
        [&]
        {
            takeOver(samples, kSamples);
            takeOver(recentSamples, kRecentSamples);
            takeOver(favouriteSamples, kFavouriteSamples);
            takeOver(tags, kTags);
            return juce::Result::ok();
        });

    const auto imported = ZOR_FileManager::getInstance()->getImportedFolder().getFullPathName();
    zor::postNotice({"The library was damaged",
                     "The sample library's database was damaged. " + juce::String(zor::kProductName) +
                         " has kept it as " + damaged.getFullPathName() + " and made a new one, with the " +
                         juce::String(samplesTaken) + " samples that could still be read from it. The rest are " +
                         "being found again in " + imported + "."});
}

// Gives the need once: the first call after a damaged library was replaced returns true, later
// ones false.
bool ZOR_PersistentStore::takeNeedForRebuild()
{
    return std::exchange(needsRebuild, false);
}

ZOR_PersistentStore::~ZOR_PersistentStore()
{
    // Without this, JUCE's singleton pointer would still lead to the destroyed store.
    clearSingletonInstance();
}

std::optional<std::vector<ZOR_SampleDescriptor>> ZOR_PersistentStore::readAllSamples()
{
    std::vector<Sample> all;
    // No value means that the table could not be read, and an empty list that it holds no samples.
    // A caller must not take the one for the other, or a failed read would look like an empty
    // library.
    if (samples.selectAll([&](const auto& row) { all.push_back(sampleFrom(row)); }).failed())
        return std::nullopt;
    return all;
}

std::optional<ZOR_SampleDescriptor> ZOR_PersistentStore::findSampleRow(const juce::String& uuid)
{
    std::optional<Sample> found;
    // The table does not force uuids to be unique. Of several rows with the same one, the lowest
    // id is taken, so that each call finds the same row.
    std::ignore = samples.select("where uuid = ? order by _ID limit 1", {uuid},
                                 [&](const auto& row) { found = sampleFrom(row); });
    return found;
}

bool ZOR_PersistentStore::hasRowForPath(const juce::String& path)
{
    // Linked samples are found as well, since rowFrom stores their link path in this column.
    return hasRow(samples, "where local_path = ? limit 1", path);
}

std::optional<ZOR_SampleDescriptor> ZOR_PersistentStore::findSampleRowForPath(const juce::String& path)
{
    std::optional<Sample> found;
    std::ignore = samples.select("where local_path = ? order by _ID limit 1", {path},
                                 [&](const auto& row) { found = sampleFrom(row); });
    return found;
}

juce::Result ZOR_PersistentStore::insertSampleRow(const ZOR_SampleDescriptor& sample)
{
    // Does not look for a row with the same uuid or path; a caller that wants no second one has to
    // ask first.
    return samples.insert(rowFrom(sample));
}

juce::Result ZOR_PersistentStore::updateSampleRow(const ZOR_SampleDescriptor& sample)
{
    // Replaces all fields of the descriptor but the id: the one in the given sample is ignored in
    // favour of the stored row's.
    return changeSampleRow(sample.uuid, [&](Sample& stored) { stored = sample; });
}

juce::Result ZOR_PersistentStore::changeSampleRow(const juce::String& uuid, const SampleChange& change)
{
    // Reading and writing share a transaction, so that a change by another instance cannot come
    // between them and be overwritten.
    return inTransaction(
        [&]
        {
            auto sample = findSampleRow(uuid);
            if (!sample)
                return juce::Result::fail("The sample is not in the library");

            // Noted before the change, which may replace the whole descriptor, as updateSampleRow
            // does, and its id with it.
            const int id = sample->id;
            change(*sample);
            auto row = rowFrom(*sample);
            row["_ID"] = id;
            return samples.updateById(row);
        });
}

juce::Result ZOR_PersistentStore::deleteSampleRows(const juce::String& uuid)
{
    // Removes all rows with the uuid, whereas changeSampleRow changes only the first.
    return samples.deleteWhere("uuid = ?", {uuid});
}

juce::StringArray ZOR_PersistentStore::getFavouriteUuids()
{
    juce::StringArray uuids;
    // A uuid that is stored twice is listed once, at its earliest place: rows a, b, a give a, b.
    std::ignore = favouriteSamples.select("where _ID in (select min(_ID) from favorite_samples group by uuid) "
                                          "order by _ID",
                                          {}, [&](const auto& row) { uuids.add(row["uuid"].toString()); });
    return uuids;
}

juce::Result ZOR_PersistentStore::setFavourite(const juce::String& uuid, bool isFavourite)
{
    // The same stripped text is used to delete and to insert, so a star can be removed by the uuid
    // that set it.
    const auto kept = uuid.retainCharacters(kUuidCharacters);
    if (kept.isEmpty())
        return juce::Result::fail("The sample has no uuid");

    return database.inTransaction(
        [&]
        {
            // The old rows go in either case, so setting a favourite twice leaves one row. When
            // the deletion fails, nothing is inserted and its failure is returned.
            auto cleared = favouriteSamples.deleteWhere("uuid = ?", {kept});
            return cleared.wasOk() && isFavourite ? insertText(favouriteSamples, kFavouriteSamples, "uuid", kept)
                                                  : cleared;
        },
        zor::SqlConnection::Durability::passing);
}

std::vector<ZOR_SampleDescriptor> ZOR_PersistentStore::getRecentSamples()
{
    std::vector<Sample> recents;
    // Times are whole seconds, so two uses may share one; the higher id, inserted later, then
    // comes first.
    std::ignore = recentSamples.select("order by lastUsed desc, _ID desc limit 10", {},
                                       [&](const auto& row)
                                       {
                                           Sample sample;
                                           readFields(kRecentFields, row, sample);
                                           // Rows come newest first, so the one kept for a uuid
                                           // has the name, tag and note of its latest use.
                                           if (std::ranges::count(recents, sample.uuid, &Sample::uuid) == 0)
                                               recents.push_back(sample);
                                       });
    return recents;
}

juce::Result ZOR_PersistentStore::touchRecent(const ZOR_SampleDescriptor& sample)
{
    ZOR_SqlRecord row(kRecentSamples);
    writeFields(kRecentFields, sample, row);
    // Milliseconds are cut to whole seconds: 1000 and 1999 both give 1.
    row["lastUsed"] = juce::Time::currentTimeMillis() / 1000;
    return database.inTransaction([&] { return recentSamples.insert(row); }, zor::SqlConnection::Durability::passing);
}

juce::StringArray ZOR_PersistentStore::getTagNames()
{
    juce::StringArray names;
    std::ignore = tags.selectAll([&](const auto& row) { names.add(row["name"].toString()); });
    return names;
}

juce::Result ZOR_PersistentStore::addTag(const juce::String& name)
{
    // The look and the insertion share a transaction, so that two instances adding the same name
    // do not both find it missing.
    return inTransaction(
        [&]
        { return hasRow(tags, "where name = ?", name) ? juce::Result::ok() : insertText(tags, kTags, "name", name); });
}

juce::Result ZOR_PersistentStore::removeTagIfUnused(const juce::String& name)
{
    // The check for samples with this primary tag is part of the deletion itself, so no sample can
    // take the tag between the two. Both places marked ?1 get the one value that is passed.
    return tags.deleteWhere("name = ?1 and not exists (select 1 from samples where primaryTag = ?1)", {name});
}

juce::Result ZOR_PersistentStore::inTransaction(const std::function<juce::Result()>& work)
{
    return database.inTransaction(work);
}

juce::Result ZOR_PersistentStore::backUpTo(const juce::File& target)
{
    return database.backUpTo(target);
}
