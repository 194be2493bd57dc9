#include "platform/Desktop.h"

#include <fcntl.h>
#include <juce_events/juce_events.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

extern "C" char** environ; // NOLINT(readability-redundant-declaration): not every system's headers have it

namespace zor
{
void openAddress(const juce::String& address, std::function<void()> onFailure)
{
    // The framework's own calls go through a shell, where a folder named $(command) would run.
#if JUCE_MAC
    std::string opener = "open";
#else
    std::string opener = "xdg-open";
#endif
    auto argument = address.toStdString();
    const std::array<char*, 3> arguments{opener.data(), argument.data(), nullptr};

    // What the opener and the program it starts have to say would only clutter the terminal; failure is told here.
    posix_spawn_file_actions_t quiet{};
    ::posix_spawn_file_actions_init(&quiet);
    for (const int output : {STDOUT_FILENO, STDERR_FILENO})
        ::posix_spawn_file_actions_addopen(&quiet, output, "/dev/null", O_WRONLY, 0);

    pid_t child = 0;
    const bool started = ::posix_spawnp(&child, opener.c_str(), &quiet, nullptr, arguments.data(), environ) == 0;
    ::posix_spawn_file_actions_destroy(&quiet);

    const auto fail = [onFailure = std::move(onFailure)]
    {
        if (onFailure)
            juce::MessageManager::callAsync(onFailure);
    };
    if (!started)
        return fail();

    // The opener can wait for the program that it starts, so its verdict may come much later.
    std::thread(
        [child, fail]
        {
            int status = 0;
            if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
                fail();
        })
        .detach();
}

std::optional<juce::File> folderToReveal(const juce::File& file)
{
    for (const auto& folder : {file, file.getParentDirectory()})
        if (folder.isDirectory())
            return folder;
    return std::nullopt;
}

void revealInFileBrowser(const juce::File& file, std::function<void(const juce::File&)> onFailure)
{
    if (const auto folder = folderToReveal(file))
        openAddress(folder->getFullPathName(),
                    [folder = *folder, onFailure = std::move(onFailure)]
                    {
                        if (onFailure)
                            onFailure(folder);
                    });
}

juce::String fileUri(const juce::File& file)
{
    juce::String uri = "file://";
    for (const char byte : file.getFullPathName().toStdString())
    {
        const auto code = static_cast<unsigned char>(byte);
        if ((code < 0x80 && std::isalnum(code) != 0) || std::string_view("/-._~").find(byte) != std::string_view::npos)
            uri << byte;
        else
            uri << juce::String::formatted("%%%02X", code);
    }
    return uri;
}
} // namespace zor
