/*
 * Holds an exclusive flock on the folder itself until destruction.
 */
#include "platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace zor
{
// Declaration order matters: `granted` must read errno straight after flock fails.
FolderLock::FolderLock(const juce::File& folder)
    : descriptor(::open(folder.getFullPathName().toRawUTF8(), O_RDONLY | O_CLOEXEC)),
      locked(::flock(descriptor, LOCK_EX | LOCK_NB) == 0),
      granted(locked || errno != EWOULDBLOCK)
{
}

FolderLock::~FolderLock()
{
    // Closing also releases the lock; -1 means the open failed.
    if (descriptor >= 0)
        ::close(descriptor);
}
} // namespace zor
