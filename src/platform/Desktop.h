#pragma once

#include <juce_core/juce_core.h>

namespace zor
{
/** Opens a web, mail or file address in the program that the desktop has for it. */
void openAddress(const juce::String& address);

/** Shows a folder, or the folder that holds a file, in the file browser. */
void revealInFileBrowser(const juce::File& file);

/** The percent-encoded file:// address of a file, as drags to other programs need it. */
juce::String fileUri(const juce::File& file);
} // namespace zor
