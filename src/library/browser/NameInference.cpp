/*
 * Guesses a sample's type and its style tags from the words in its name, by two fixed tables. For
 * the type the name is cut into tokens, and one rule decides; for the tags the name is searched
 * whole, and each style with a matching word is added. Characters are compared as they stand, so a
 * name with capitals would miss the words of the tables.
 */
#include "library/browser/NameInference.h"

#include "analysis/SoundVocabulary.h"

namespace zor
{
namespace
{
// Matches a word anywhere within a token, unless it must be the whole token: "subkick" does not
// count as "sub".
struct TypeRule
{
    std::string_view word;
    const char* type;
    bool mustBeWholeToken = false;
};

/** The first that applies decides. */
constexpr TypeRule kTypeRules[]{{"kick", type::kKick}, {"attack", type::kClick},  {"click", type::kClick},
                                {"808", type::k808},   {"sub", type::k808, true}, {"waveform", type::kSynth}};

struct StyleRule
{
    const char* style;
    std::vector<std::string_view> words;
};

const StyleRule kStyleRules[]{
    {style::kDark, {"dark", "shadow"}},
    {style::kBright, {"bright", "tops"}},
    {style::kHard, {"hard", "sharp", "aggressive", "punch", "spike"}},
    {style::kSoft, {"soft", "smooth", "gentle", "rounded", "muffle"}},
    {style::kDeep, {"deep", "low", "subby"}},
    {style::kDistorted, {"dist", "crunch", "crush", "saturate", "driven", "dirty", "fuzz", "roar"}}};

bool contains(std::string_view text, std::string_view word)
{
    return text.find(word) != std::string_view::npos;
}

/** "tr808" names a machine, which makes kicks and cowbells too. */
bool isMachineName(std::string_view token)
{
    // The digits may be absent: "tr" alone is dropped as well, while "tr808kick" is kept and
    // matches "kick".
    return token.starts_with("tr") && token.find_first_not_of("0123456789", 2) == std::string_view::npos;
}

/** A file extension comes out as a token of its own, which no rule matches. */
std::vector<std::string_view> tokeniseSampleName(std::string_view name)
{
    std::vector<std::string_view> tokens;
    while (!name.empty())
    {
        const auto token = name.substr(0, name.find_first_of(" -._"));
        if (!token.empty() && !isMachineName(token))
            tokens.push_back(token);
        // Steps over the token and its separator. The last token has no separator after it, so the
        // step is capped at what is left.
        name.remove_prefix(std::min(token.size() + 1, name.size()));
    }
    return tokens;
}
} // namespace

juce::String typeFromName(std::string_view name)
{
    const auto tokens = tokeniseSampleName(name);
    // Rules go outside and tokens inside, so the order of the table counts and not that of the
    // name: "808 kick" is a kick.
    for (const auto& rule : kTypeRules)
        for (const auto token : tokens)
            if (rule.mustBeWholeToken ? token == rule.word : contains(token, rule.word))
                return rule.type;
    return {};
}

juce::StringArray tagsFromName(std::string_view name)
{
    juce::StringArray tags;
    for (const auto& rule : kStyleRules)
        if (std::ranges::any_of(rule.words, [name](auto word) { return contains(name, word); }))
            tags.add(rule.style);
    return tags;
}
} // namespace zor
