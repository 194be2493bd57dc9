#include "platform/DeferredFontScan.h"

#include <juce_graphics/juce_graphics.h>

namespace
{
constexpr auto kFontPathVariable = "JUCE_FONT_PATH";
constexpr auto kNoFolder = "/dev/null";
constexpr std::array kFontFolders{"/usr/share/fonts", "/usr/local/share/fonts", "~/.local/share/fonts", "~/.fonts"};
} // namespace

namespace zor
{
DeferredFontScan::DeferredFontScan()
{
    // A system that keeps its fonts elsewhere is left to the framework, which knows how to find them.
    if (std::getenv(kFontPathVariable) != nullptr || !juce::File(kFontFolders.front()).isDirectory())
        return;

    // The framework makes its list on first use, from the folders that the variable names.
    ::setenv(kFontPathVariable, kNoFolder, 1);
    juce::Typeface::scanFolderForFonts(juce::File(kNoFolder));
    ::unsetenv(kFontPathVariable);
    isPending = true;
}

void DeferredFontScan::finish()
{
    if (std::exchange(isPending, false))
        for (const char* folder : kFontFolders)
            juce::Typeface::scanFolderForFonts(juce::File(folder));
}
} // namespace zor
