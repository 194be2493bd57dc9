#pragma once

#include <juce_core/juce_core.h>
#include <sys/types.h>

#include <optional>

namespace test
{
/** A program that a test starts, with this process's environment. It does not outlive this object or this thread. */
class Process
{
public:
    /** `environment` holds further NAME=value entries. Standard output goes to `output` when that is given, else
        nowhere; standard error goes to `errors` when that is given (which may be `output`), else where ours goes. */
    explicit Process(const juce::StringArray& command, const juce::StringArray& environment = {},
                     const juce::File& output = {}, const juce::File& errors = {});
    ~Process();

    void signal(int number) const;

    /** The exit status, or 128 plus the signal that ended it; nothing while it runs. */
    std::optional<int> exitStatus();

    pid_t getId() const { return id; }

private:
    pid_t id = -1;
    std::optional<int> status;

    JUCE_DECLARE_NON_COPYABLE(Process)
};

/** Runs a command to its end, without the copy of this process that is so slow to make under a sanitizer. */
void run(const juce::StringArray& command);

/** Whether everything below a folder is free of locks. A process that a killed one started, as a sanitizer starts
    its symbolizer, can hold the killed one's files for a moment. */
bool nobodyHoldsFilesIn(const juce::File& folder);

/** How much address space this process has mapped, as a memory limit counts it. */
size_t addressSpaceBytes();

/** Runs a command to its end and gives its standard output, trimmed. */
juce::String outputOf(const juce::StringArray& command);
} // namespace test
