#include "support/Process.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <thread>

namespace test
{
Process::Process(const juce::StringArray& command, const juce::StringArray& environment, const juce::File& output)
{
    juce::StringArray words{"/usr/bin/env"};
    words.addArray(environment);
    words.addArray(command);

    std::vector<char*> arguments;
    for (const auto& word : words)
        arguments.push_back(const_cast<char*>(word.toRawUTF8()));
    arguments.push_back(nullptr);
    const auto* outputPath = output != juce::File() ? output.getFullPathName().toRawUTF8() : "/dev/null";

    id = ::fork();
    if (id == 0)
    {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        ::dup2(::open(outputPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644), STDOUT_FILENO);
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
        if (waitedMs == kPatienceMs)
            signal(SIGKILL);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void Process::signal(int number) const
{
    if (id > 0 && !status)
        ::kill(id, number);
}

std::optional<int> Process::exitStatus()
{
    if (int code = 0; !status && (id < 0 || ::waitpid(id, &code, WNOHANG) != 0))
        status = WIFSIGNALED(code) ? 128 + WTERMSIG(code) : WEXITSTATUS(code);
    return status;
}

juce::String outputOf(const juce::StringArray& command)
{
    juce::ChildProcess process;
    return process.start(command, juce::ChildProcess::wantStdOut) ? process.readAllProcessOutput().trim() : "";
}
} // namespace test
