/*
 * Starts programs, follows them to their end, and inspects what processes hold or use. A started
 * program is polled without blocking, and its status is kept once collected, since the system
 * hands it out only once. The destructor relies on that polling to reap the child.
 */
#include "support/Process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <thread>

namespace test
{
namespace
{
// The result ends in the null that exec needs and borrows its text from `words`, which must
// outlive it.
std::vector<char*> pointersTo(const juce::StringArray& words)
{
    std::vector<char*> pointers;
    for (const auto& word : words)
        pointers.push_back(const_cast<char*>(word.toRawUTF8()));
    pointers.push_back(nullptr);
    return pointers;
}
} // namespace

Process::Process(const juce::StringArray& command, const juce::StringArray& environment, const juce::File& output,
                 const juce::File& errors)
{
    // `env` applies the NAME=value words, then finds the command on the PATH: A=1 with `prog x`
    // runs as `/usr/bin/env A=1 prog x`.
    juce::StringArray words{"/usr/bin/env"};
    words.addArray(environment);
    words.addArray(command);

    // Prepared before the fork, because a child of a threaded process may not safely allocate
    // memory before it calls exec.
    const auto arguments = pointersTo(words);
    const auto* outputPath = output != juce::File() ? output.getFullPathName().toRawUTF8() : "/dev/null";
    const auto* errorsPath = errors.getFullPathName().toRawUTF8();

    id = ::fork();
    if (id == 0)
    {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        ::dup2(::open(outputPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644), STDOUT_FILENO);
        // Sharing one open file shares its write position, so the two streams do not overwrite
        // each other.
        if (errors != juce::File() && errors == output)
            ::dup2(STDOUT_FILENO, STDERR_FILENO);
        else if (errors != juce::File())
            ::dup2(::open(errorsPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644), STDERR_FILENO);
        ::execv(arguments.front(), arguments.data());
        ::_exit(127);
    }
}

Process::~Process()
{
    // Servers get a moment to remove their sockets and lock files.
    constexpr int kPatienceMs = 2000;
    signal(SIGTERM);
    for (int waitedMs = 0; !exitStatus(); ++waitedMs)
    {
        // Equality makes this fire once, after about two seconds; the loop then goes on until the
        // child is reaped.
        if (waitedMs == kPatienceMs)
            signal(SIGKILL);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void Process::signal(int number) const
{
    // A reaped id may already belong to another process, and an id of -1 would address every
    // process we may signal.
    if (id > 0 && !status)
        ::kill(id, number);
}

std::optional<int> Process::exitStatus()
{
    // `waitpid` gives 0 while the child runs. A child ended by SIGKILL, signal 9, yields 128 + 9 =
    // 137.
    if (int code = 0; !status && (id < 0 || ::waitpid(id, &code, WNOHANG) != 0))
        status = WIFSIGNALED(code) ? 128 + WTERMSIG(code) : WEXITSTATUS(code);
    return status;
}

void run(const juce::StringArray& command)
{
    const auto arguments = pointersTo(command);
    // Returns quietly when the command cannot be started.
    if (pid_t id = 0; ::posix_spawnp(&id, arguments.front(), nullptr, nullptr, arguments.data(), environ) == 0)
        ::waitpid(id, nullptr, 0);
}

bool nobodyHoldsFilesIn(const juce::File& folder)
{
    for (const auto& entry :
         folder.findChildFiles(juce::File::findFilesAndDirectories, true, "*", juce::File::FollowSymlinks::no))
    {
        const int descriptor = ::open(entry.getFullPathName().toRawUTF8(), O_RDONLY | O_CLOEXEC);
        // What cannot be opened counts as free. Closing the descriptor gives up the lock that this
        // probe took.
        const bool isFree = descriptor < 0 || ::flock(descriptor, LOCK_EX | LOCK_NB) == 0;
        if (descriptor >= 0)
            ::close(descriptor);
        if (!isFree)
            return false;
    }
    return true;
}

size_t addressSpaceBytes()
{
    // The first field is the total size in pages: 1000 pages of 4096 bytes give 4096000.
    const auto pages = juce::File("/proc/self/statm").loadFileAsString().upToFirstOccurrenceOf(" ", false, false);
    return static_cast<size_t>(pages.getLargeIntValue()) * static_cast<size_t>(::sysconf(_SC_PAGESIZE));
}

juce::String outputOf(const juce::StringArray& command)
{
    juce::ChildProcess process;
    // Empty as well when the command does not start.
    return process.start(command, juce::ChildProcess::wantStdOut) ? process.readAllProcessOutput().trim() : "";
}
} // namespace test
