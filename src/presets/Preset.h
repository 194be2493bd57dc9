#pragma once

#include <juce_core/juce_core.h>

namespace zor
{
inline constexpr auto kPresetExtension = ".tesm";
inline constexpr auto kDefaultBank = "My Subs";

/** The tag that selects every favourite, beside the names of the banks. */
inline constexpr auto kFavouritesTag = "Favorites";
} // namespace zor

/** What is known of a preset without loading it. The sound itself stays in its file, or in the engine. */
struct ZOR_Preset
{
    juce::File file{};
    juce::String name = "Untitled";
    juce::String uuid = juce::Uuid().toString();
    juce::String version = "1.0";
    juce::String bank = zor::kDefaultBank; ///< the name of the folder that holds the file
    bool favorited = false;
};
