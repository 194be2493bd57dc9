#include "presets/packs/Archive.h"

#include "platform/Paths.h"
#include "platform/SafeWrite.h"

#include <zlib.h>

#include <array>
#include <map>

namespace zor
{
namespace
{
constexpr int kCompressionLevel = 4;

/** The CRC-32 of each entry, from the archive's directory. The framework's reader neither checks them nor hands them
    out, and without them a damaged sample would replace a good one. */
std::vector<juce::uint32> readChecksums(const juce::File& archive)
{
    constexpr std::string_view kEndRecord = "PK\5\6", kEntryRecord = "PK\1\2";
    constexpr size_t kEndRecordBytes = 22, kDirectoryOffsetAt = 16;
    constexpr size_t kEntryRecordBytes = 46, kChecksumAt = 16;
    constexpr std::array<size_t, 3> kTrailingLengthsAt{28, 30, 32}; // name, extra field, comment

    const juce::MemoryMappedFile mapped(archive, juce::MemoryMappedFile::readOnly);
    const std::string_view bytes(static_cast<const char*>(mapped.getData()), mapped.getSize());
    const auto end =
        bytes.size() < kEndRecordBytes ? bytes.npos : bytes.rfind(kEndRecord, bytes.size() - kEndRecordBytes);
    if (end == bytes.npos)
        return {};

    std::vector<juce::uint32> checksums;
    size_t at = juce::ByteOrder::littleEndianInt(&bytes[end + kDirectoryOffsetAt]);
    while (at + kEntryRecordBytes <= end && bytes.substr(at).starts_with(kEntryRecord))
    {
        const auto* record = &bytes[at];
        checksums.push_back(juce::ByteOrder::littleEndianInt(record + kChecksumAt));
        at += kEntryRecordBytes;
        for (const auto lengthAt : kTrailingLengthsAt)
            at += juce::ByteOrder::littleEndianShort(record + lengthAt);
    }
    return checksums;
}

/** Older tools write names in a code page. Those are read as Latin-1, since the framework's texts must be UTF-8. */
juce::String pathOf(const juce::ZipFile::ZipEntry& entry)
{
    const std::string_view bytes = entry.filename.toRawUTF8();
    juce::String path;
    if (juce::CharPointer_UTF8::isValidString(bytes.data(), static_cast<int>(bytes.size())))
        path = entry.filename;
    else
        for (const auto byte : bytes)
            path += static_cast<juce::juce_wchar>(static_cast<unsigned char>(byte));
    return path.replaceCharacter('\\', '/');
}

/** A file of the bank that is opened only once the archive reads it, since a bank may have more files than the
    system lets a program hold open. It counts what is read, and ends at a cancel. */
class WatchedSource final : public juce::InputStream
{
public:
    WatchedSource(const juce::File& sourceFile, PackProgress& watch) : file(sourceFile), progress(watch) {}

    int read(void* destination, int maxBytes) override
    {
        if (progress.isCancelled() || !open())
            return -1;
        const int count = in->read(destination, maxBytes);
        progress.advance(std::max(count, 0));
        return count;
    }

    bool isExhausted() override { return open() && in->isExhausted(); }
    juce::int64 getTotalLength() override { return open() ? in->getTotalLength() : 0; }
    juce::int64 getPosition() override { return in != nullptr ? in->getPosition() : 0; }
    bool setPosition(juce::int64 position) override { return open() && in->setPosition(position); }

private:
    bool open()
    {
        if (in == nullptr)
            in = std::make_unique<juce::FileInputStream>(file);
        return in->openedOk();
    }

    const juce::File file;
    PackProgress& progress;
    std::unique_ptr<juce::FileInputStream> in;
};

/** Writes exactly the bytes that the directory promised, so that a false size cannot fill the disk. */
bool extract(juce::InputStream& in, const juce::File& target, juce::int64 size, juce::uint32 checksum,
             PackProgress& progress)
{
    if (target.getParentDirectory().createDirectory().failed() || !target.deleteFile())
        return false;

    juce::FileOutputStream out(target, 0);
    std::array<Bytef, 1 << 15> chunk;
    uLong crc = 0;
    for (auto left = size; left > 0 && out.openedOk();)
    {
        if (progress.isCancelled())
            return false;

        const int count = in.read(chunk.data(), static_cast<int>(std::min<juce::int64>(left, chunk.size())));
        if (count <= 0 || !out.write(chunk.data(), static_cast<size_t>(count)))
            return false;

        crc = crc32(crc, chunk.data(), static_cast<uInt>(count));
        left -= count;
        progress.advance(count);
    }
    out.flush();
    return out.openedOk() && crc == checksum && target.getSize() == size;
}

bool unpackEntry(juce::ZipFile& zip, int index, const juce::File& folder, juce::uint32 checksum, PackProgress& progress)
{
    const auto& entry = *zip.getEntry(index);
    const auto path = pathOf(entry);
    const auto target = containedChild(folder, path);
    if (entry.isSymbolicLink || path.startsWithChar('/') || !target)
        return false;

    if (path.endsWithChar('/') || *target == folder)
        return target->createDirectory().wasOk();

    const std::unique_ptr<juce::InputStream> in(zip.createStreamForEntry(index));
    return extract(*in, *target, entry.uncompressedSize, checksum, progress);
}
} // namespace

bool writeArchive(const juce::File& archive, const std::vector<ArchiveEntry>& entries, PackProgress& progress,
                  const DraftJournal* drafts)
{
    juce::ZipFile::Builder builder;

    // Read through a link, since a link is of no use on another computer.
    juce::int64 totalBytes = 0;
    for (const auto& entry : entries)
    {
        const auto source = canonicalFile(entry.source);
        builder.addEntry(new WatchedSource(source, progress), kCompressionLevel, entry.name,
                         source.getLastModificationTime());
        totalBytes += source.getSize();
    }
    if (!progress.enterStage(PackStage::writing, totalBytes))
        return false;

    // What remains, the disk's flush and the rename, does not undo.
    const auto write = [&](juce::OutputStream& out)
    { return builder.writeToStream(out, nullptr) && progress.complete(); };
    return writeFileSafely(archive, write, IfExists::replace, Flush::now, drafts).wasOk();
}

Unpacking unpackArchive(const juce::File& archive, const juce::File& folder, juce::int64 maxBytes,
                        PackProgress& progress, const EntryLimit& entryLimit)
{
    const auto checksums = readChecksums(archive);
    juce::ZipFile zip(archive);
    if (checksums.empty() || zip.getNumEntries() != std::ssize(checksums))
        return {Unpacked::notAtAll};

    // One entry of each path; a later one with the same bytes as the first adds nothing.
    std::map<juce::String, std::pair<juce::int64, juce::uint32>> contentsOfPath;
    std::vector<int> toUnpack;
    juce::int64 totalBytes = 0;
    for (int index = 0; index < zip.getNumEntries(); ++index)
    {
        const auto& entry = *zip.getEntry(index);
        const auto path = pathOf(entry);
        const auto limit = entryLimit ? entryLimit(path) : std::nullopt;
        if (limit && entry.uncompressedSize > *limit)
            return {Unpacked::notAtAll};

        const auto contents = std::pair(entry.uncompressedSize, checksums[static_cast<size_t>(index)]);
        const auto [first, isFirst] = contentsOfPath.try_emplace(path, contents);
        if (!isFirst && first->second != contents)
            return {Unpacked::sharedName, path.fromLastOccurrenceOf("/", false, false)};
        if (isFirst)
        {
            toUnpack.push_back(index);
            totalBytes += entry.uncompressedSize;
        }
    }
    if (totalBytes > maxBytes)
        return {Unpacked::notAtAll};

    if (!progress.enterStage(PackStage::unpacking, totalBytes))
        return {Unpacked::stopped};
    for (const auto index : toUnpack)
        if (!unpackEntry(zip, index, folder, checksums[static_cast<size_t>(index)], progress))
            return {progress.isCancelled() ? Unpacked::stopped : Unpacked::notAtAll};
    return {Unpacked::completely};
}
} // namespace zor
