#pragma once

#include "library/browser/BrowserEntry.h"

namespace zor
{
// The two chips that are neither a type, a style nor a length.
inline constexpr auto kFavouritesChip = "Favorites";
inline constexpr auto kRecentChip = "Recent";

/** What the user has asked the browser to show, and in which order. */
struct BrowserFilter
{
    enum class Source
    {
        all,
        user,
        factory
    };

    enum class SortMode
    {
        name,
        key,
        length
    };

    /** Types exclude each other, and so do lengths; all other chips combine. */
    void toggleChip(const juce::String& value);

    /** Whether anything but the source narrows the list. */
    bool hasActiveFilters() const;
    void clearFilters();

    /** Those of `candidates`, which are in the order of their names, that pass, in the order asked for. */
    std::vector<const BrowserEntry*> apply(const std::vector<const BrowserEntry*>& candidates,
                                           const juce::StringArray& recentUuids) const;

    Source source = Source::all;
    juce::String folder{}; ///< counts for the user's samples only; empty for every folder
    juce::StringArray selectedChips{};
    juce::String search{}; ///< words that must all occur
    SortMode sortMode = SortMode::name;
};
} // namespace zor
