#include "platform/SafeWrite.h"

#include "platform/Paths.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

namespace zor
{
namespace
{
juce::Result systemFailure(int code)
{
    return juce::Result::fail(std::generic_category().message(code));
}

constexpr auto kDraftExtension = ".tmp";
constexpr auto kUnlockedDraftExtension = ".new"; ///< no sweep takes it, so a draft has it until it is locked
constexpr int kDraftIdLength = 32;               ///< hexadecimal digits of a uuid

/** A new file, open for writing under the name `draft` and locked before it had that name, so that no instance ever
    sees it unlocked and takes it for abandoned. It is made without a name and then linked; a file system that cannot
    do that has it made under a name that no sweep takes and renamed once locked, and a death in that moment leaves
    an empty file of that name. -1, with `errno` set, when it cannot be made. */
int openLockedDraft(const juce::File& draft)
{
    const auto& path = draft.getFullPathName();
#if JUCE_LINUX
    const int unnamed =
        ::open(draft.getParentDirectory().getFullPathName().toRawUTF8(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (unnamed >= 0)
    {
        // Nobody else can reach the file yet, so the lock is granted at once, where locks exist at all.
        ::flock(unnamed, LOCK_EX | LOCK_NB);
        const auto self = "/proc/self/fd/" + std::to_string(unnamed);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.toRawUTF8(), AT_SYMLINK_FOLLOW) == 0)
            return unnamed;
        ::close(unnamed);
    }
#endif
    const auto unlocked = path.dropLastCharacters(juce::String(kDraftExtension).length()) + kUnlockedDraftExtension;
    const int descriptor = ::open(unlocked.toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return -1;

    ::flock(descriptor, LOCK_EX | LOCK_NB);
    if (std::rename(unlocked.toRawUTF8(), path.toRawUTF8()) == 0)
        return descriptor;

    const int error = errno;
    ::unlink(unlocked.toRawUTF8());
    ::close(descriptor);
    errno = error;
    return -1;
}

/** An unbuffered stream that remembers its first error. The framework's file stream takes a short write for a
    whole one, and callers such as the ZIP writer ignore what `write` returns.

    It holds a lock on its draft from before the draft has its name for as long as it is open, which tells every
    instance that somebody is writing it; the system gives the lock up for a process that dies. A file system without
    locks keeps nobody out. */
class CheckedFileStream : public juce::OutputStream
{
public:
    explicit CheckedFileStream(const juce::File& draft) : descriptor(openLockedDraft(draft)) { check(descriptor >= 0); }

    ~CheckedFileStream() override
    {
        if (descriptor >= 0)
            ::close(descriptor);
    }

    bool write(const void* data, size_t size) override
    {
        const auto* next = static_cast<const char*>(data);
        while (size > 0 && error == 0)
        {
            const auto written = ::write(descriptor, next, size);
            if (written >= 0)
            {
                next += written;
                size -= static_cast<size_t>(written);
            }
            else
            {
                check(errno == EINTR);
            }
        }
        return error == 0;
    }

    bool setPosition(juce::int64 position) override { return check(::lseek(descriptor, position, SEEK_SET) >= 0); }
    juce::int64 getPosition() override { return ::lseek(descriptor, 0, SEEK_CUR); }
    void flush() override {}

    void syncToDisk() { check(::fsync(descriptor) == 0); }
    int getError() const { return error; }

private:
    bool check(bool succeeded)
    {
        if (!succeeded && error == 0)
            error = errno;
        return succeeded;
    }

    const int descriptor;
    int error = 0;
};

juce::Result writeChecked(CheckedFileStream& stream, const std::function<bool(juce::OutputStream&)>& write, Flush flush)
{
    const bool complete = stream.getError() == 0 && write(stream);
    if (complete && flush == Flush::now)
        stream.syncToDisk();

    if (stream.getError() != 0)
        return systemFailure(stream.getError());
    return complete ? juce::Result::ok() : juce::Result::fail("The contents could not be read");
}

int openFolder(const juce::File& folder)
{
    return ::open(folder.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

/** Makes a rename last through a power cut. Some file systems cannot do this; the rename stands all the same. */
void syncFolder(const juce::File& folder)
{
    const int descriptor = openFolder(folder);
    if (descriptor >= 0)
    {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}
} // namespace

juce::File draftFor(const juce::File& target)
{
    return childNamed(target.getParentDirectory(), "." + juce::Uuid().toString() + kDraftExtension);
}

bool isDraft(const juce::File& file)
{
    const auto name = file.getFileName();
    const auto id = name.substring(1, name.length() - juce::String(kDraftExtension).length());
    return name.startsWithChar('.') && name.endsWith(kDraftExtension) && id.length() == kDraftIdLength &&
           id.containsOnly("0123456789abcdef");
}

bool removeDraftIfAbandoned(const juce::File& draft)
{
    if (!isDraft(draft))
        return false;

    const auto* path = draft.getFullPathName().toRawUTF8();
    const int descriptor = ::open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return false;

    // Only a lock that is granted says that nobody writes it; without locks the file may be somebody's.
    const bool abandoned = ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 && ::unlink(path) == 0;
    ::close(descriptor);
    return abandoned;
}

std::unique_ptr<juce::OutputStream> createDraftStream(const juce::File& draft)
{
    auto stream = std::make_unique<CheckedFileStream>(draft);
    return stream->getError() == 0 ? std::move(stream) : nullptr;
}

int claimAbandonedFile(const juce::File& file)
{
    const int descriptor = ::open(file.getFullPathName().toRawUTF8(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor >= 0 && ::flock(descriptor, LOCK_EX | LOCK_NB) != 0)
    {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

void removeAbandonedDraftsIn(const juce::File& folder)
{
    for (const auto& file : folder.findChildFiles(juce::File::findFiles, false, "*" + juce::String(kDraftExtension),
                                                  juce::File::FollowSymlinks::no))
        removeDraftIfAbandoned(file);
}

bool DraftJournal::note(const juce::File& draft) const
{
    // One line each, as JSON, so that any path can be read back; a line that a death cut short names nothing.
    const auto line = juce::JSON::toString(juce::Array<juce::var>{draft.getFullPathName()}, true) + "\n";
    const int descriptor =
        ::open(file.getFullPathName().toRawUTF8(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (descriptor < 0)
        return false;

    // Handed to the system in one write, which keeps it when the program dies.
    const bool noted =
        ::flock(descriptor, LOCK_EX) == 0 && ::write(descriptor, line.toRawUTF8(), line.getNumBytesAsUTF8()) ==
                                                 static_cast<ssize_t>(line.getNumBytesAsUTF8());
    ::close(descriptor);
    return noted;
}

void DraftJournal::sweep() const
{
    const int descriptor = ::open(file.getFullPathName().toRawUTF8(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0)
        return;

    if (::flock(descriptor, LOCK_EX) == 0)
    {
        juce::MemoryOutputStream text;
        std::array<char, 1 << 14> chunk;
        for (ssize_t count; (count = ::read(descriptor, chunk.data(), chunk.size())) > 0;)
            text.write(chunk.data(), static_cast<size_t>(count));

        // A draft that is still written stays noted. The file itself stays, since another instance may have it open.
        juce::String kept;
        for (const auto& line : juce::StringArray::fromLines(text.toString()))
        {
            const auto parsed = juce::JSON::parse(line);
            const auto path = parsed.isArray() && parsed.size() == 1 ? parsed[0].toString() : juce::String();
            if (!juce::File::isAbsolutePath(path))
                continue;
            const auto draft = juce::File::createFileWithoutCheckingPath(path);
            if (isDraft(draft) && nameIsTaken(draft) && !removeDraftIfAbandoned(draft))
                kept << line << "\n";
        }
        if (::ftruncate(descriptor, 0) == 0)
            std::ignore = ::pwrite(descriptor, kept.toRawUTF8(), kept.getNumBytesAsUTF8(), 0);
    }
    ::close(descriptor);
}

juce::Result renameFile(const juce::File& source, const juce::File& target, IfExists ifExists)
{
    const auto* from = source.getFullPathName().toRawUTF8();
    const auto* to = target.getFullPathName().toRawUTF8();

    if (ifExists == IfExists::fail)
    {
#if JUCE_LINUX
        if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
            return juce::Result::ok();
#endif
        // Either the name is taken, or this file system cannot test and rename in one step.
        if (nameIsTaken(target))
            return systemFailure(EEXIST);
    }
    return std::rename(from, to) == 0 ? juce::Result::ok() : systemFailure(errno);
}

juce::Result writeFileSafely(const juce::File& target, const std::function<bool(juce::OutputStream&)>& write,
                             IfExists ifExists, Flush flush, const DraftJournal* drafts)
{
    const auto folder = target.getParentDirectory();
    if (auto made = folder.createDirectory(); made.failed())
        return made;

    // The draft is locked from before anybody can see it until it has its name, so that no instance takes it for
    // abandoned.
    const auto draft = draftFor(target);
    if (drafts != nullptr && !drafts->note(draft))
        return juce::Result::fail("The data folder could not be written");
    CheckedFileStream stream(draft);
    auto result = writeChecked(stream, write, flush);
    if (result.wasOk())
        result = renameFile(draft, target, ifExists);

    if (result.failed())
        draft.deleteFile();
    else if (flush == Flush::now)
        syncFolder(folder);
    return result;
}

juce::Result writeDataSafely(const juce::File& target, const juce::MemoryBlock& data, IfExists ifExists)
{
    return writeFileSafely(
        target, [&](juce::OutputStream& out) { return out.write(data.getData(), data.getSize()); }, ifExists);
}

juce::Result writeTextSafely(const juce::File& target, const juce::String& text)
{
    return writeFileSafely(target, [&](juce::OutputStream& out)
                           { return out.write(text.toRawUTF8(), text.getNumBytesAsUTF8()); });
}

juce::Result copyFileSafely(const juce::File& source, const juce::File& target, IfExists ifExists, Flush flush,
                            const DraftJournal* drafts)
{
    juce::FileInputStream in(source);
    if (in.failedToOpen())
        return in.getStatus();

    const auto copy = [&](juce::OutputStream& out)
    { return out.writeFromInputStream(in, -1) == in.getTotalLength() && in.getStatus().wasOk(); };
    return writeFileSafely(target, copy, ifExists, flush, drafts);
}

juce::Result moveFileSafely(const juce::File& source, const juce::File& target, IfExists ifExists, Flush flush)
{
    if (auto made = target.getParentDirectory().createDirectory(); made.failed())
        return made;

    struct stat from = {}, to = {};
    const bool isOneFileSystem = ::stat(source.getFullPathName().toRawUTF8(), &from) == 0 &&
                                 ::stat(target.getParentDirectory().getFullPathName().toRawUTF8(), &to) == 0 &&
                                 from.st_dev == to.st_dev;
    if (isOneFileSystem)
    {
        auto renamed = renameFile(source, target, ifExists);
        if (renamed.wasOk() && flush == Flush::now)
            syncFolder(target.getParentDirectory());
        return renamed;
    }

    auto result = copyFileSafely(source, target, ifExists, flush);
    if (result.wasOk())
        source.deleteFile();
    return result;
}

bool linkFile(const juce::File& file, const juce::File& link)
{
    return ::linkat(AT_FDCWD, file.getFullPathName().toRawUTF8(), AT_FDCWD, link.getFullPathName().toRawUTF8(),
                    AT_SYMLINK_FOLLOW) == 0;
}

juce::Result flushFileSystem([[maybe_unused]] const juce::File& folder)
{
#if JUCE_LINUX
    const int descriptor = openFolder(folder);
    if (descriptor < 0)
        return systemFailure(errno);

    auto result = ::syncfs(descriptor) == 0 ? juce::Result::ok() : systemFailure(errno);
    ::close(descriptor);
    return result;
#else
    ::sync();
    return juce::Result::ok();
#endif
}
} // namespace zor
