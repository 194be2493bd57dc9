/*
 * Builds what the browser shows for a sample in two stages. The constructor works from the record
 * alone: stored type and tags win, and the name fills in what is not stored. Later, learn adds the
 * length and what was heard, which fills gaps but replaces neither a stored choice nor what the
 * name says. Both stages append to the search text as they go, so that a search finds a sample by
 * its type, folder and tags as well as by its name.
 */
#include "library/browser/BrowserEntry.h"

#include "analysis/SoundVocabulary.h"
#include "library/browser/NameInference.h"

namespace zor
{
namespace
{
constexpr double kShortBelowSeconds = 0.6;
constexpr double kLongAboveSeconds = 1.5;
constexpr auto kNoTags = "-";

struct Contradiction
{
    const char* heard;
    std::vector<const char*> named;
};

/** A style that was heard is left out when the name says one of these. */
const Contradiction kContradictions[]{{style::kBright, {style::kDark, style::kSoft, style::kDeep}},
                                      {style::kDark, {style::kBright, style::kDistorted, style::kHard}},
                                      {style::kSoft, {style::kBright, style::kDistorted, style::kHard}},
                                      {style::kDistorted, {style::kSoft}}};

bool contradicts(const juce::String& heard, const juce::StringArray& named)
{
    for (const auto& rule : kContradictions)
        if (heard == rule.heard)
            return std::ranges::any_of(rule.named, [&](const char* tag) { return named.contains(tag); });
    return false;
}

// A factory source overrules every mark of an import.
bool isUsersOwn(const ZOR_SampleDescriptor& record)
{
    const bool wasImported = record.primaryTag == kImportedTag || record.isLinked() || record.isImported();
    return wasImported && record.source != kFactorySource;
}

// " Dark, ,Soft" gives Dark and Soft. A lone "-" gives no tags, yet the record's text is not
// empty, so hasUserTags() still holds and nothing is inferred.
juce::StringArray parseStoredTags(const juce::String& text)
{
    auto tags = juce::StringArray::fromTokens(text, ",", {});
    tags.trim();
    tags.removeEmptyStrings();
    tags.removeString(kNoTags);
    return tags;
}

// 0.5 s is short, 2 s is long, and 1 s has no class, nor have the limits 0.6 and 1.5 themselves. A
// length of 0 has none either.
const char* lengthClassOf(double seconds)
{
    if (seconds > 0.0 && seconds < kShortBelowSeconds)
        return kShortLength;
    return seconds > kLongAboveSeconds ? kLongLength : "";
}
} // namespace

juce::String storedTagsText(const juce::StringArray& tags)
{
    return tags.isEmpty() ? kNoTags : tags.joinIntoString(",");
}

BrowserEntry::BrowserEntry(const ZOR_SampleDescriptor& record)
    : descriptor(record),
      note(record.midiNote.getIntValue()),
      isUser(isUsersOwn(record)),
      folder(isUser && record.primaryTag != kImportedTag ? record.primaryTag : juce::String())
{
    const auto name = record.name.toLowerCase().toStdString();
    // hasUserType() reads typeOrigin, so this must come before displayType is chosen. A stored
    // type outside kSampleTypes does not count as the user's.
    if (std::ranges::any_of(kSampleTypes, [&](const char* type) { return record.type == type; }))
        typeOrigin = Origin::user;

    displayType = hasUserType() ? record.type : typeFromName(name);
    tags = hasUserTags() ? parseStoredTags(record.tags) : tagsFromName(name);

    searchText = name;
    addSearchWord(displayType);
    addSearchWord(isUser ? folder : record.primaryTag);
    for (const auto& tag : tags)
        addSearchWord(tag);
}

void BrowserEntry::learn(double fileSeconds, std::shared_ptr<const SampleBrowserTags::AnalysisResult> result)
{
    isMeasured = true;
    seconds = fileSeconds;
    if (const char* newClass = lengthClassOf(seconds); lengthClass != newClass)
        addSearchWord(lengthClass = newClass);

    // The length is taken in on every call, but only the first analysis is: a second one would add
    // its styles to those of the first.
    if (analysis != nullptr || result == nullptr)
        return;

    analysis = std::move(result);
    if (displayType.isEmpty() && analysis->type.isNotEmpty())
    {
        typeOrigin = Origin::sound;
        addSearchWord(displayType = analysis->type);
    }

    if (!hasUserTags())
        addHeardStyles();
}

void BrowserEntry::addHeardStyles()
{
    // A copy, because `tags` grows in the loop: heard styles are held against the name's tags, not
    // against each other. With kDark in the name and kBright and kHard heard, kBright is left out
    // and kHard is added.
    const auto named = tags;
    for (const auto& heard : analysis->styles)
        if (!contradicts(heard, named) && tags.addIfNotAlreadyThere(heard))
        {
            soundTags.add(heard);
            addSearchWord(heard);
        }
}

void BrowserEntry::addSearchWord(const juce::String& word)
{
    // The space keeps neighbouring words apart, so a search word cannot match across the end of
    // one and the start of the next.
    if (word.isNotEmpty())
        searchText.append(" ").append(word.toLowerCase().toRawUTF8());
}

BrowserEntry::Origin BrowserEntry::originOfTag(const juce::String& tag) const
{
    if (hasUserTags())
        return Origin::user;
    return soundTags.contains(tag) ? Origin::sound : Origin::name;
}
} // namespace zor
