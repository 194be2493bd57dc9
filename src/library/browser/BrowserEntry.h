#pragma once

#include "library/browser/AnalysisFile.h"

namespace zor
{
/** A sample as the browser shows, filters and sorts it. Its type and its tags are, in this order of precedence, what
    the user has stored, what its name says, and what was heard in it. */
struct BrowserEntry
{
    enum class Origin
    {
        user,
        name,
        sound
    };

    explicit BrowserEntry(const ZOR_SampleDescriptor& record);

    /** Takes in the file's length and, unless it is null, the analysis. */
    void learn(double fileSeconds, std::shared_ptr<const SampleBrowserTags::AnalysisResult> result);

    /** A file counts as playable until it is known not to be. */
    bool isPlayable() const { return !isMeasured || seconds > 0.0; }

    bool hasUserType() const { return typeOrigin == Origin::user; }
    bool hasUserTags() const { return descriptor.tags.isNotEmpty(); }
    Origin originOfTag(const juce::String& tag) const;

    ZOR_SampleDescriptor descriptor;
    int note; ///< 0 when the record has none
    bool isUser;
    bool isFavourite = false;
    juce::String folder; ///< of a user's sample, unless it lies in none

    juce::String displayType;
    Origin typeOrigin = Origin::name;
    juce::StringArray tags;
    juce::StringArray soundTags; ///< those of `tags` that were heard

    bool isMeasured = false;
    double seconds = 0.0;
    juce::String lengthClass;
    std::shared_ptr<const SampleBrowserTags::AnalysisResult> analysis;

    std::string searchText; ///< in lower case

private:
    void addHeardStyles();
    void addSearchWord(const juce::String& word);
};

/** What a record stores for tags that the user has chosen. For none it is not empty, which would mean "infer them". */
juce::String storedTagsText(const juce::StringArray& tags);
} // namespace zor
