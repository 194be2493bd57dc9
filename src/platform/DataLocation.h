#pragma once

#include "platform/Product.h"

#include <juce_core/juce_core.h>

namespace zor
{
/** Where presets, samples, the database and the settings live. The folder is not made here. */
juce::File dataFolderLocation();

/** Where the window position and the device set-up live. The folder is not made here. */
juce::File configFolderLocation();
} // namespace zor
