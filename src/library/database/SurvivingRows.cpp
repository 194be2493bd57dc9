/*
 * Rebuilds rows from the raw pages of an SQLite file without calling SQLite. PageFile loads the
 * file and its journal into memory, settles the page size and hands out pages by number; Salvage
 * follows the b-trees through them. Its run marks the freed pages, reads the schema from page 1,
 * walks the tables from their roots and last sweeps up the leaves not reached, so the set of
 * visited pages must fill in that order. A leaf cell goes through payloadOf, which joins its
 * pieces, and decodeRecord, which splits them into values. Damage costs a cell or a page and
 * raises no error.
 */
#include "library/database/SurvivingRows.h"

#include <bit>
#include <cstring>
#include <set>

namespace zor
{
namespace
{
using Bytes = std::span<const uint8_t>;

// The file format is SQLite's, as it documents it: a header of 100 bytes on the first page, then b-tree pages of
// one size, whose cells hold records.
constexpr char kMagic[] = "SQLite format 3";
constexpr size_t kFileHeaderBytes = 100;
constexpr size_t kPageSizeAt = 16, kReservedBytesAt = 20, kFirstFreelistTrunkAt = 32;
constexpr uint8_t kInteriorTablePage = 5, kLeafTablePage = 13;
constexpr size_t kLeafHeaderBytes = 8, kInteriorHeaderBytes = 12, kRightChildAt = 8;
constexpr int kSmallestPage = 512, kLargestPage = 65536;
constexpr int kMostLevels = 32;

// The write-ahead journal: a header, then frames of a header and a page each.
constexpr size_t kJournalHeaderBytes = 32, kFrameHeaderBytes = 24;
constexpr uint32_t kJournalMagic = 0x377f0682; ///< the lowest bit says in which byte order its sums are
constexpr size_t kJournalPageSizeAt = 8, kJournalSaltAt = 16, kFrameCommitAt = 4, kFrameSaltAt = 8;

constexpr int kSchemaName = 1, kSchemaRootPage = 3, kSchemaColumns = 5;

// Does no bounds check of its own: the caller makes sure that at + size stays within the bytes,
// and that size is at most 4, the width of the result.
uint32_t bigEndian(Bytes bytes, size_t at, size_t size)
{
    uint32_t value = 0;
    for (size_t i = 0; i < size; ++i)
        value = (value << 8) | bytes[at + i];
    return value;
}

/** SQLite's variable-length integer, and how many bytes it took. None where it runs past the end. */
std::optional<std::pair<juce::int64, size_t>> varint(Bytes bytes, size_t at)
{
    constexpr size_t kLongest = 9;
    // Seven bits come from each byte, highest first, and a set top bit says that more follow: 0x81
    // 0x00 gives (1 << 7) | 0 = 128 in two bytes. A ninth byte gives all eight of its bits, which
    // makes 8 * 7 + 8 = 64.
    uint64_t value = 0;
    for (size_t i = 0; i < kLongest; ++i)
    {
        if (at + i >= bytes.size())
            return std::nullopt;
        const auto byte = bytes[at + i];
        if (i == kLongest - 1)
            return std::pair{static_cast<juce::int64>((value << 8) | byte), kLongest};
        value = (value << 7) | (byte & 0x7fu);
        if ((byte & 0x80u) == 0)
            return std::pair{static_cast<juce::int64>(value), i + 1};
    }
    return std::nullopt;
}

/** The bytes that a value of this serial type takes in a record. None for the types that the format reserves. */
std::optional<size_t> sizeOfValue(juce::int64 type)
{
    constexpr size_t kIntegerSizes[]{0, 1, 2, 3, 4, 6, 8, 8, 0, 0};
    if (type >= 0 && type < 10)
        return kIntegerSizes[type];
    // Even types are blobs and odd ones texts. The division drops the odd bit, so 22 and 23 both
    // take 5 bytes. Types 10 and 11, and negative ones read from damaged bytes, fall through to
    // none.
    if (type >= 12)
        return static_cast<size_t>((type - 12) / 2);
    return std::nullopt;
}

// Expects exactly as many bytes as sizeOfValue gives for the type, and text already checked as
// UTF-8; decodeRecord sees to both. A blob becomes a void cell but keeps its place, so the cells
// after it stay in column order.
ZOR_SqlValue valueOf(juce::int64 type, Bytes bytes)
{
    if (type == 0 || (type >= 12 && type % 2 == 0)) // NULL, or a blob, which none of our tables has
        return {};
    if (type == 8 || type == 9)
        return static_cast<juce::int64>(type - 8);
    if (type >= 13)
        return juce::String::fromUTF8(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()));

    uint64_t raw = 0;
    for (const auto byte : bytes)
        raw = (raw << 8) | byte;
    if (type == 7)
        return std::bit_cast<double>(raw);

    // Moves the value to the top of the 64 bits and back, which copies its sign bit down: the
    // single byte 0xff becomes 255 << 56, and then -1.
    const auto unused = 64 - 8 * static_cast<int>(bytes.size()); // the sign is that of the first byte
    return static_cast<juce::int64>(raw << unused) >> unused;
}

// A record is a header, made of its own size and one type per value, followed by the values. The
// bytes 03 01 17 2a 48 65 6c 6c 6f have a 3-byte header with types 1 and 23, and give 42 and
// "Hello". There are as many cells as types, whatever the table's column count. One bad type or a
// value past the end drops the whole record.
std::optional<std::vector<ZOR_SqlValue>> decodeRecord(Bytes payload)
{
    const auto headerSize = varint(payload, 0);
    if (!headerSize || headerSize->first < 1 || static_cast<size_t>(headerSize->first) > payload.size())
        return std::nullopt;

    std::vector<juce::int64> types;
    for (auto at = headerSize->second; at < static_cast<size_t>(headerSize->first);)
    {
        const auto type = varint(payload, at);
        if (!type)
            return std::nullopt;
        types.push_back(type->first);
        at += type->second;
    }

    std::vector<ZOR_SqlValue> cells;
    auto at = static_cast<size_t>(headerSize->first);
    for (const auto type : types)
    {
        const auto size = sizeOfValue(type);
        if (!size || at + *size > payload.size())
            return std::nullopt;

        // A text that is not UTF-8 was never written by the program, and the framework would read past its end.
        const auto* bytes = reinterpret_cast<const char*>(payload.data() + at);
        if (type >= 13 && type % 2 == 1 && !juce::CharPointer_UTF8::isValidString(bytes, static_cast<int>(*size)))
            return std::nullopt;
        cells.push_back(valueOf(type, payload.subspan(at, *size)));
        at += *size;
    }
    return cells;
}

/** The file's pages, with the last complete writes that its journal holds in place of the pages they change. */
class PageFile
{
public:
    explicit PageFile(const juce::File& file)
    {
        // A file that is not there leaves the data empty, and then only pages from the journal can
        // give rows.
        file.loadFileAsData(data);
        const auto journalSize = readJournal(file.getSiblingFile(file.getFileName() + "-wal"));
        const Bytes all = bytesOf(data);

        // The comparison takes in the closing zero of kMagic, which is the sixteenth byte of the
        // format's own mark. The size is tested first, so that the comparison stays inside the
        // data.
        hasHeader = data.getSize() >= kFileHeaderBytes && std::memcmp(all.data(), kMagic, sizeof(kMagic)) == 0;
        if (hasHeader)
        {
            const auto size = bigEndian(all, kPageSizeAt, 2);
            // Two bytes cannot hold 65536, so the format writes that size as 1.
            pageSize = size == 1 ? kLargestPage : static_cast<int>(size);
            reservedBytes = all[kReservedBytesAt];
        }
        else
        {
            // The journal states the page size too, so it is guessed only when both headers are
            // unusable. The reserved bytes then stay 0.
            pageSize = journalSize > 0 ? journalSize : guessPageSize();
        }
        // Zero marks the file as unreadable. Ask isReadable before numPages, which divides by the
        // page size.
        if (pageSize < kSmallestPage || pageSize > kLargestPage || !juce::isPowerOfTwo(pageSize))
            pageSize = 0;
    }

    // The lower limit of 256 usable bytes keeps the arithmetic in payloadOf positive: there
    // leastLocal is 244 * 32 / 255 - 23 = 7.
    bool isReadable() const { return pageSize > 0 && pageSize - reservedBytes >= kSmallestPage / 2; }
    size_t usableSize() const { return static_cast<size_t>(pageSize - reservedBytes); }

    // Rounds up so that a page cut off at the end still counts: 10000 bytes at 4096 a page make 3.
    // The journal may also hold pages that lie beyond the end of the file.
    uint32_t numPages() const
    {
        const auto inFile =
            static_cast<uint32_t>((data.getSize() + static_cast<size_t>(pageSize) - 1) / static_cast<size_t>(pageSize));
        return journalPages.empty() ? inFile : std::max(inFile, journalPages.rbegin()->first);
    }

    /** Empty, or shorter than a page where the file was cut off. */
    Bytes page(uint32_t number) const
    {
        // The span points into this object's own memory, so it must not outlive the object.
        if (const auto found = journalPages.find(number); found != journalPages.end())
            return bytesOf(found->second);

        // Pages count from 1. For page 0 the subtraction wraps round, which does no harm because
        // the number is tested before start is used.
        const auto start = static_cast<size_t>(number - 1) * static_cast<size_t>(pageSize);
        if (number == 0 || start >= data.getSize())
            return {};
        return bytesOf(data).subspan(start, std::min(static_cast<size_t>(pageSize), data.getSize() - start));
    }

    Bytes header() const { return hasHeader ? bytesOf(data).first(kFileHeaderBytes) : Bytes(); }

private:
    static Bytes bytesOf(const juce::MemoryBlock& block)
    {
        return {static_cast<const uint8_t*>(block.getData()), block.getSize()};
    }

    /** Gives the journal's page size, 0 when there is none. */
    int readJournal(const juce::File& file)
    {
        juce::MemoryBlock journal;
        if (!file.existsAsFile() || !file.loadFileAsData(journal) || journal.getSize() < kJournalHeaderBytes)
            return 0;

        const auto bytes = bytesOf(journal);
        const auto size = static_cast<int>(bigEndian(bytes, kJournalPageSizeAt, 4));
        // The header's numbers are big-endian whatever byte order the sums have, so the lowest bit
        // of the mark is masked out. A size too large for an int turns negative and is refused as
        // too small.
        if ((bigEndian(bytes, 0, 4) & ~1u) != kJournalMagic || size < kSmallestPage || size > kLargestPage)
            return 0;

        // A frame belongs to the journal as it now stands when it has its salt; the pages of a write count only
        // once its last frame, which marks the commit, is there.
        std::map<uint32_t, juce::MemoryBlock> uncommitted;
        const auto frameBytes = kFrameHeaderBytes + static_cast<size_t>(size);
        for (size_t at = kJournalHeaderBytes; at + frameBytes <= bytes.size(); at += frameBytes)
        {
            if (std::memcmp(bytes.data() + at + kFrameSaltAt, bytes.data() + kJournalSaltAt, 8) != 0)
                break;
            uncommitted[bigEndian(bytes, at, 4)] =
                juce::MemoryBlock(bytes.data() + at + kFrameHeaderBytes, static_cast<size_t>(size));
            // A later frame for a page replaces an earlier one, both within a write and between
            // writes. The exchange empties the map for the next write, and whatever is left in it
            // at the end had no commit and is dropped.
            if (bigEndian(bytes, at + kFrameCommitAt, 4) != 0)
                for (auto& [number, page] : std::exchange(uncommitted, {}))
                    journalPages[number] = std::move(page);
        }
        return size;
    }

    /** The size at which the most pages look like b-tree pages, for a file whose header is gone. */
    int guessPageSize() const
    {
        int best = 4096, bestScore = 0; // SQLite's own choice wins a tie
        for (const int size : {4096, 512, 1024, 2048, 8192, 16384, 32768, 65536})
        {
            int score = 0;
            // Starts at the second page, since on the first one the b-tree header comes only after
            // the file header.
            for (size_t start = static_cast<size_t>(size); start + static_cast<size_t>(size) <= data.getSize();
                 start += static_cast<size_t>(size))
                score += looksLikeTablePage(bytesOf(data).subspan(start, static_cast<size_t>(size))) ? 1 : 0;
            if (score > bestScore)
                std::tie(best, bestScore) = std::pair{size, score};
        }
        return best;
    }

    // Besides the type byte, every cell pointer must land behind the pointer list and inside the
    // page, which other data that starts with 5 or 13 seldom manages. A page without cells proves
    // nothing and does not count.
    static bool looksLikeTablePage(Bytes page)
    {
        if (page[0] != kLeafTablePage && page[0] != kInteriorTablePage)
            return false;
        const auto headerBytes = page[0] == kLeafTablePage ? kLeafHeaderBytes : kInteriorHeaderBytes;
        const auto numCells = bigEndian(page, 3, 2);
        if (numCells == 0 || headerBytes + 2 * numCells > page.size())
            return false;
        for (uint32_t cell = 0; cell < numCells; ++cell)
            if (const auto at = bigEndian(page, headerBytes + 2 * cell, 2);
                at < headerBytes + 2 * numCells || at >= page.size())
                return false;
        return true;
    }

    juce::MemoryBlock data;
    std::map<uint32_t, juce::MemoryBlock> journalPages;
    bool hasHeader = false;
    int pageSize = 0;
    int reservedBytes = 0;
};

// Keeps a reference to the PageFile, which must outlive it. Made for a single run, since the
// visited pages are not forgotten afterwards.
class Salvage
{
public:
    explicit Salvage(const PageFile& pages) : file(pages) {}

    std::map<juce::String, std::vector<SurvivingRow>> run()
    {
        std::map<juce::String, std::vector<SurvivingRow>> tables;
        // Rows on freed pages belong to no table any more; unless these pages are marked first,
        // the sweep at the end would bring them back.
        skipFreePages();

        std::vector<SurvivingRow> schema;
        walk(1, schema, 0);
        // Schema rows also describe indexes, views and triggers, which are passed over. A root
        // page of 0 finds an empty page, so that table is listed without rows.
        for (const auto& row : schema)
            if (row.cells.size() == kSchemaColumns && row.cells[0].toString() == "table" &&
                row.cells[kSchemaRootPage].isInt64())
                walk(static_cast<uint32_t>(static_cast<juce::int64>(row.cells[kSchemaRootPage])),
                     tables[row.cells[kSchemaName].toString()], 0);

        // The leaves that no table reached, because the page above them is gone.
        for (uint32_t number = 2; number <= file.numPages(); ++number)
            if (const auto page = file.page(number);
                !visited.contains(number) && !page.empty() && page[0] == kLeafTablePage)
                readLeaf(page, 0, tables[kTableUnknown]);
        return tables;
    }

private:
    void skipFreePages()
    {
        const auto header = file.header();
        if (header.empty())
            return;

        // A trunk page holds the number of the next trunk, a count, and then that many numbers of
        // free pages. A trunk seen before ends the loop, so a damaged chain cannot go round for
        // ever.
        for (auto trunk = bigEndian(header, kFirstFreelistTrunkAt, 4); trunk != 0 && visited.insert(trunk).second;)
        {
            const auto page = file.page(trunk);
            if (page.size() < 8)
                return;
            // A damaged count is cut down to the numbers that fit on the page.
            const auto numLeaves = std::min<size_t>(bigEndian(page, 4, 4), (page.size() - 8) / 4);
            for (size_t leaf = 0; leaf < numLeaves; ++leaf)
                visited.insert(bigEndian(page, 8 + 4 * leaf, 4));
            trunk = bigEndian(page, 0, 4);
        }
    }

    void walk(uint32_t number, std::vector<SurvivingRow>& rows, int level)
    {
        // A page is read once at most, even if damaged pointers lead to it twice or in a circle.
        // The level limit keeps the recursion shallow.
        if (level > kMostLevels || !visited.insert(number).second)
            return;

        const auto page = file.page(number);
        const size_t start = number == 1 ? kFileHeaderBytes : 0;
        if (page.size() <= start + kInteriorHeaderBytes)
            return;

        if (page[start] == kLeafTablePage)
            readLeaf(page, start, rows);
        else if (page[start] == kInteriorTablePage)
        {
            // An interior cell begins with its child's page number, and the key after it is not
            // needed. The right child holds the highest keys, so it is walked last to keep the
            // rows in key order.
            for (const auto at : cellsOf(page, start, kInteriorHeaderBytes))
                if (at + 4 <= page.size())
                    walk(bigEndian(page, at, 4), rows, level + 1);
            walk(bigEndian(page, start + kRightChildAt, 4), rows, level + 1);
        }
    }

    std::vector<size_t> cellsOf(Bytes page, size_t start, size_t headerBytes) const
    {
        std::vector<size_t> cells;
        const auto numCells = bigEndian(page, start + 3, 2);
        const auto pointers = start + headerBytes;
        // Pointers count from the start of the page, on page 1 too, so start is not added to them.
        // A page that was cut off may end before the place a pointer names, so the callers check
        // that themselves.
        for (size_t cell = 0; cell < numCells && pointers + 2 * cell + 2 <= page.size(); ++cell)
            if (const auto at = bigEndian(page, pointers + 2 * cell, 2); at < file.usableSize())
                cells.push_back(at);
        return cells;
    }

    void readLeaf(Bytes page, size_t start, std::vector<SurvivingRow>& rows)
    {
        if (page.size() < start + kLeafHeaderBytes)
            return;
        for (const auto at : cellsOf(page, start, kLeafHeaderBytes))
        {
            // A leaf cell is the record's length, the row's key and then the record. A damaged
            // cell is skipped alone, and the others on the page are still read.
            const auto length = varint(page, at);
            const auto key = length ? varint(page, at + length->second) : std::nullopt;
            if (!key)
                continue;
            const auto payload = payloadOf(page, at + length->second + key->second, length->first);
            if (const auto cells = payload ? decodeRecord(*payload) : std::nullopt)
                rows.push_back({key->first, *cells});
        }
    }

    /** A cell's record, which may go on in a chain of overflow pages. */
    std::optional<std::vector<uint8_t>> payloadOf(Bytes page, size_t at, juce::int64 length) const
    {
        const auto usable = static_cast<juce::int64>(file.usableSize());
        const auto mostLocal = usable - 35;
        // No record can be longer than all pages together, so a larger length is damage.
        if (length < 0 || length > usable * static_cast<juce::int64>(file.numPages()))
            return std::nullopt;

        const auto leastLocal = (usable - 12) * 32 / 255 - 23;
        // Picks the part kept on the leaf so that the rest fills whole overflow pages, if that
        // part fits. With 4096 usable bytes, mostLocal is 4061 and leastLocal 489: a length of
        // 5000 keeps 489 + 4511 % 4092 = 908 and leaves exactly 4092. For 4100 the spread is 4100,
        // too much, so 489 stay.
        const auto spread = leastLocal + (length - leastLocal) % (usable - 4);
        const auto local = static_cast<size_t>(length <= mostLocal   ? length
                                               : spread <= mostLocal ? spread
                                                                     : leastLocal);
        if (at + local > page.size())
            return std::nullopt;

        std::vector<uint8_t> payload(page.begin() + static_cast<std::ptrdiff_t>(at),
                                     page.begin() + static_cast<std::ptrdiff_t>(at + local));
        if (payload.size() == static_cast<size_t>(length))
            return payload;
        if (at + local + 4 > page.size())
            return std::nullopt;

        std::set<uint32_t> chain;
        for (auto next = bigEndian(page, at + local, 4); payload.size() < static_cast<size_t>(length);)
        {
            const auto overflow = file.page(next);
            // The chain must go on until the length is reached. A page number of 0, a page cut
            // short or one met before gives up the record, rather than a row with part of its
            // text.
            if (overflow.size() < file.usableSize() || !chain.insert(next).second)
                return std::nullopt;
            // The first four bytes of an overflow page name the next one, so it carries 4 bytes
            // less than its usable size.
            const auto part = std::min(file.usableSize() - 4, static_cast<size_t>(length) - payload.size());
            payload.insert(payload.end(), overflow.begin() + 4,
                           overflow.begin() + 4 + static_cast<std::ptrdiff_t>(part));
            next = bigEndian(overflow, 0, 4);
        }
        return payload;
    }

    const PageFile& file;
    std::set<uint32_t> visited; ///< pages walked, and pages that the file has freed
};
} // namespace

std::map<juce::String, std::vector<SurvivingRow>> readSurvivingRows(const juce::File& file)
{
    const PageFile pages(file);
    return pages.isReadable() ? Salvage(pages).run() : std::map<juce::String, std::vector<SurvivingRow>>();
}
} // namespace zor
