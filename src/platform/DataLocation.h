#pragma once

#include <juce_core/juce_core.h>

namespace zor
{
inline constexpr auto kProductName = "Quarvo";

/** Where presets, samples, the database and the settings live. The folder is not made here. */
juce::File dataFolderLocation();

/** Where the window position and the device set-up live. The folder is not made here. */
juce::File configFolderLocation();
} // namespace zor
