#pragma once

#include <juce_events/juce_events.h>

#include <chrono>
#include <functional>
#include <optional>

namespace test
{
/** An empty home folder and a running framework, with the calling thread as its message thread. Every test gets
    its own; when it ends, the singletons are deleted and the folder is removed. */
class Sandbox
{
public:
    Sandbox();
    ~Sandbox();

private:
    juce::File root;
    std::optional<juce::ScopedJuceInitialiser_GUI> framework;
};

/** A path in the sandbox, outside the data folder, for a test's own files. Its parent folder exists. */
juce::File scratchFile(const juce::String& relativePath);

/** Points HOME and the XDG variables at `home`. Singletons that already exist keep their folders. */
void useHome(const juce::File& home);

/** Delivers the messages that are queued now. */
void pumpMessages();

/** Delivers one message, and says whether one was queued. */
bool pumpOneMessage();

/** Delivers messages and timers until `condition` holds. The limit only keeps a failing test from hanging. */
[[nodiscard]] bool pumpUntil(const std::function<bool()>& condition,
                             std::chrono::milliseconds limit = std::chrono::seconds(20));

/** While this lives, nothing in `folder` can be written by this thread, as on a read-only disk: the modes of all
    that it holds forbid it, and the thread, where it is root's, loses the right to ignore them. Other threads, and
    the programs that it starts, keep theirs. */
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const juce::File& folder);
    ~ReadOnlyFolder();

private:
    const juce::File folder;
};

/** While this lives, writes past `maxBytes` of any file fail, as they do on a full disk. */
class FullDisk
{
public:
    explicit FullDisk(size_t maxBytes = 0);
    ~FullDisk();
};
} // namespace test
