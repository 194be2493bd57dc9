#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace zor
{
/** Opens a web, mail or file address in the program that the desktop has for it. */
void openAddress(const juce::String& address);

/** The folder that the file browser shows for a file or a folder: the folder itself, else the one that holds it.
    None when that is missing too. */
std::optional<juce::File> folderToReveal(const juce::File& file);

/** Shows `folderToReveal` in the file browser, or does nothing. */
void revealInFileBrowser(const juce::File& file);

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
