/*
 * Checks how a browser entry picks its type, tags and length class. An entry starts from the
 * stored record and its name, and learn adds the length and what was heard. The user's own choice
 * comes first, then the name, then the sound, and the entry remembers where a value came from.
 */
#include "library/browser/BrowserEntry.h"

#include <gtest/gtest.h>

namespace
{
using Origin = zor::BrowserEntry::Origin;

zor::BrowserEntry heardAs(const ZOR_SampleDescriptor& record, const char* type, const juce::StringArray& styles)
{
    using SampleBrowserTags::AnalysisResult;
    zor::BrowserEntry entry(record);
    // One second lies between the length classes, so only the type and the styles have an effect.
    entry.learn(1.0, std::make_shared<AnalysisResult>(AnalysisResult{type, styles}));
    return entry;
}

juce::String describe(const zor::BrowserEntry& entry)
{
    return entry.displayType + ": " + entry.tags.joinIntoString(" ");
}

TEST(BrowserEntry, TheNameGivesATypeAndTags)
{
    // The 808 in TR808 does not count as a type, but the one in trap808 does. A click outranks
    // 808, and SUB counts only as a word of its own, so Subby gives no type. The tags come in an
    // order of their own: Dark is first although it is last in the name.
    const std::pair<const char*, const char*> cases[]{{"TR808 Kick.wav", "Kicks: "},
                                                      {"tr808_cowbell.wav", ": "},
                                                      {"trap808", "808: "},
                                                      {"808 click", "Attacks/Clicks: "},
                                                      {"Big SUB.aif", "808: "},
                                                      {"Subby Tone.aif", ": Deep"},
                                                      {"yellow fuzz waveform, dark", "Synth: Dark Deep Distorted"},
                                                      {"", ": "}};
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(describe(zor::BrowserEntry({.name = name})), expected) << name;
}

TEST(BrowserEntry, TheUserBeatsTheNameAndTheNameBeatsTheSound)
{
    const auto heard = heardAs({.name = "plain"}, "Synth", {"Dark", "Soft"});
    EXPECT_EQ(describe(heard), "Synth: Dark Soft");
    EXPECT_EQ(heard.typeOrigin, Origin::sound);

    // An unknown stored type is ignored, so the name decides. Dark from the name keeps out Bright
    // from the sound, while Distorted contradicts nothing and is added.
    const auto named = heardAs({.name = "dark kick", .type = "no such type"}, "Synth", {"Bright", "Distorted"});
    EXPECT_EQ(describe(named), "Kicks: Dark Distorted");
    EXPECT_EQ(named.typeOrigin, Origin::name);
    EXPECT_EQ(named.originOfTag("Dark"), Origin::name);
    EXPECT_EQ(named.originOfTag("Distorted"), Origin::sound);

    // Stored tags replace those of the name and the sound altogether. Spaces and empty parts are
    // dropped.
    EXPECT_EQ(describe(heardAs({.name = "hard kick", .tags = " Dark,, Soft ", .type = "808"}, "Synth", {"Bright"})),
              "808: Dark Soft");
    // A lone dash means that the user wants no tags, so neither "hard" nor Bright comes back. The
    // type is still found from the name.
    EXPECT_EQ(describe(heardAs({.name = "hard kick", .tags = "-"}, "Synth", {"Bright"})), "Kicks: ");
}

TEST(BrowserEntry, LengthClassesLeaveOutTheirLimits)
{
    // Both limits, 0.6 and 1.5, belong to no class. Zero seconds has no class either and marks an
    // entry that cannot be played.
    for (const auto& [seconds, expected] : {std::pair{0.0, ""}, {0.59, "Short"}, {0.6, ""}, {1.5, ""}, {1.51, "Long"}})
    {
        zor::BrowserEntry entry({});
        entry.learn(seconds, nullptr);
        EXPECT_EQ(entry.lengthClass, expected) << seconds;
        EXPECT_EQ(entry.isPlayable(), seconds > 0.0);
    }
}
} // namespace
