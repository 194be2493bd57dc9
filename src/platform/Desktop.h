#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <optional>

namespace zor
{
/** Opens a web, mail or file address in the program that the desktop has for it, and keeps that program's output
    off the terminal. When the desktop has none, or it fails, `onFailure` is called later on the message thread. */
void openAddress(const juce::String& address, std::function<void()> onFailure = {});

/** The folder that the file browser shows for a file or a folder: the folder itself, else the one that holds it.
    None when that is missing too. */
std::optional<juce::File> folderToReveal(const juce::File& file);

/** Shows `folderToReveal` in the file browser, or does nothing. When the desktop cannot show it, `onFailure` is
    called later on the message thread with the folder. */
void revealInFileBrowser(const juce::File& file, std::function<void(const juce::File&)> onFailure = {});

/** The percent-encoded file:// address of a file. */
juce::String fileUri(const juce::File& file);

/** What to hand to the framework's external drag. On X11 it sends a path unencoded, which a "#" or a space breaks. */
inline juce::String nameForExternalDrag(const juce::File& file)
{
#if JUCE_LINUX
    return fileUri(file);
#else
    return file.getFullPathName();
#endif
}
} // namespace zor
