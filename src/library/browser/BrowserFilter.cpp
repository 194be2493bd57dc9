/*
 * Decides which entries the browser lists and in which order. An entry must come from the chosen
 * source, match every selected chip and contain every search word. The filter holds no entries
 * itself: apply returns pointers into the caller's, which are good only as long as those entries
 * live.
 */
#include "library/browser/BrowserFilter.h"

#include "analysis/SoundVocabulary.h"

namespace zor
{
namespace
{
constexpr std::array kLengthClasses{kShortLength, kLongLength};

bool isFromSource(const BrowserEntry& entry, const BrowserFilter& filter)
{
    switch (filter.source)
    {
        case BrowserFilter::Source::user:
            return entry.isUser && (filter.folder.isEmpty() || entry.folder == filter.folder);
        case BrowserFilter::Source::factory: return !entry.isUser;
        case BrowserFilter::Source::all: break;
    }
    return true;
}

bool matchesChip(const BrowserEntry& entry, const juce::String& chip, const juce::StringArray& recentUuids)
{
    if (chip == kFavouritesChip)
        return entry.isFavourite;
    if (chip == kRecentChip)
        return recentUuids.contains(entry.descriptor.uuid);
    return chip == entry.displayType || chip == entry.lengthClass || entry.tags.contains(chip);
}

std::vector<std::string> searchWords(const juce::String& search)
{
    std::vector<std::string> words;
    // Two spaces in a row give an empty word, which is found in every text and so narrows nothing.
    for (const auto& word : juce::StringArray::fromTokens(search.toLowerCase(), " ", {}))
        words.push_back(word.toStdString());
    return words;
}
} // namespace

// Whether the chip was selected is noted before its group is cleared. With kShortLength selected,
// a click on kLongLength leaves only kLongLength, and a second click leaves neither.
void BrowserFilter::toggleChip(const juce::String& value)
{
    const bool wasSelected = selectedChips.contains(value);
    selectedChips.removeString(value);

    for (const auto& group : {std::span<const char* const>(kSampleTypes), std::span<const char* const>(kLengthClasses)})
        if (std::ranges::any_of(group, [&](const char* member) { return value == member; }))
            for (const char* rival : group)
                selectedChips.removeString(rival);

    if (!wasSelected)
        selectedChips.add(value);
}

bool BrowserFilter::hasActiveFilters() const
{
    return !selectedChips.isEmpty() || folder.isNotEmpty() || search.containsNonWhitespaceChars();
}

// The new value is built from the old source and sort mode before it is assigned; all other fields
// return to their defaults.
void BrowserFilter::clearFilters()
{
    *this = {.source = source, .sortMode = sortMode};
}

std::vector<const BrowserEntry*> BrowserFilter::apply(const std::vector<const BrowserEntry*>& candidates,
                                                      const juce::StringArray& recentUuids) const
{
    const auto words = searchWords(search);
    const auto passes = [&](const BrowserEntry* entry)
    {
        return isFromSource(*entry, *this) &&
               std::ranges::all_of(selectedChips, [&](auto& chip) { return matchesChip(*entry, chip, recentUuids); }) &&
               std::ranges::all_of(words,
                                   [&](auto& word) { return entry->searchText.find(word) != std::string::npos; });
    };

    std::vector<const BrowserEntry*> rows;
    std::ranges::copy_if(candidates, std::back_inserter(rows), passes);

    // The candidates come sorted by name and copy_if keeps their order, so sorting by name needs
    // no step here, and the stable sorts leave ties in name order. An entry without a note, or not
    // yet measured, has 0 and comes before those with a positive value.
    if (sortMode == SortMode::key)
        std::ranges::stable_sort(rows, {}, &BrowserEntry::note);
    else if (sortMode == SortMode::length)
        std::ranges::stable_sort(rows, {}, &BrowserEntry::seconds);
    return rows;
}
} // namespace zor
