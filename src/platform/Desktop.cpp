#include "platform/Desktop.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern "C" char** environ; // NOLINT(readability-redundant-declaration): not every system's headers have it

namespace zor
{
void openAddress(const juce::String& address)
{
    // The framework's own calls go through a shell, where a folder named $(command) would run.
#if JUCE_MAC
    std::string opener = "open";
#else
    std::string opener = "xdg-open";
#endif
    auto argument = address.toStdString();
    const std::array<char*, 3> arguments{opener.data(), argument.data(), nullptr};

    pid_t child = 0;
    if (::posix_spawnp(&child, opener.c_str(), nullptr, nullptr, arguments.data(), environ) == 0)
        std::thread([child] { ::waitpid(child, nullptr, 0); }).detach();
}

std::optional<juce::File> folderToReveal(const juce::File& file)
{
    for (const auto& folder : {file, file.getParentDirectory()})
        if (folder.isDirectory())
            return folder;
    return std::nullopt;
}

void revealInFileBrowser(const juce::File& file)
{
    if (const auto folder = folderToReveal(file))
        openAddress(folder->getFullPathName());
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
