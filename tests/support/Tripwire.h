#pragma once

#include <fcntl.h>
#include <juce_core/juce_core.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <functional>

namespace test
{
/** Strikes straight after this process has changed something in the watched folders for the n-th time: by default
    an entry made, moved in or deleted; with `IN_MODIFY`, a write to a file. */
class Tripwire
{
public:
    Tripwire(const juce::Array<juce::File>& folders, int numChanges, std::function<void()> action,
             uint32_t kinds = IN_CREATE | IN_MOVED_TO | IN_DELETE)
    {
        changesLeft = numChanges;
        strike = std::move(action);
        events = ::inotify_init1(IN_NONBLOCK);
        for (const auto& folder : folders)
            ::inotify_add_watch(events, folder.getFullPathName().toRawUTF8(), kinds);

        std::signal(SIGIO, onChange);
        ::fcntl(events, F_SETOWN, ::getpid());
        ::fcntl(events, F_SETFL, O_ASYNC | O_NONBLOCK);
    }

    bool hasStruck() const { return changesLeft <= 0; }

private:
    /** Counts the changes themselves, not the signals: two that come before the handler runs are one signal. */
    static void onChange(int)
    {
        const int errorOfTheInterrupted = errno;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t length; (length = ::read(events, buffer, sizeof buffer)) > 0;)
            for (ssize_t at = 0; at < length;
                 at += static_cast<ssize_t>(sizeof(inotify_event) + reinterpret_cast<inotify_event*>(buffer + at)->len))
                if (--changesLeft == 0)
                    strike();
        errno = errorOfTheInterrupted;
    }

    static inline std::atomic<int> changesLeft;
    static inline std::function<void()> strike;
    static inline int events = -1;
};

/** Does `work` in a child process, which is killed outright at its first write to a file in `folder`, or at the
    first of other `events`. True when that is how it ended. A connection to the database must not cross into the
    child. */
inline bool killedAtFirstWrite(const juce::File& folder, const std::function<void()>& work,
                               std::uint32_t events = IN_MODIFY)
{
    const auto child = ::fork();
    if (child == 0)
    {
        const Tripwire tripwire(
            {folder}, 1, [] { ::kill(::getpid(), SIGKILL); }, events);
        work();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status);
}

/** Does `work` in a child process, which the system kills outright in the write that takes a file past `bytes`,
    whichever of its threads writes it. True when that is how it ended. */
inline bool killedAtFileSize(rlim_t bytes, const std::function<void()>& work)
{
    const auto child = ::fork();
    if (child == 0)
    {
        const rlimit noCore{0, 0}, size{bytes, bytes};
        ::setrlimit(RLIMIT_CORE, &noCore);
        std::signal(SIGXFSZ, SIG_DFL);
        ::setrlimit(RLIMIT_FSIZE, &size);
        work();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ;
}
} // namespace test
