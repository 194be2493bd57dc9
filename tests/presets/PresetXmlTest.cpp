/*
 * Applies preset XML, mostly written out in the tests, to a processor and reads the parameters and
 * the record back; other tests turn the current sound into XML and look at what was stored.
 * apply() changes both synth and record, which each test starts afresh.
 */
#include "presets/PresetXml.h"

#include "support/Instrument.h"
#include "support/Presets.h"

#include <gtest/gtest.h>

namespace
{
class PresetXml : public testing::Test
{
protected:
    // The text must be well-formed, since parseXML() returns null otherwise and the result is
    // dereferenced.
    bool apply(const juce::String& xml) { return zor::applyPresetXml(*synth.processor, *juce::parseXML(xml), record); }
    void applyChildren(const juce::String& children) { apply("<tesmo_preset>" + children + "</tesmo_preset>"); }
    float valueOf(Param index) { return synth.parameter(index).getValue(); }

    test::Instrument synth;
    ZOR_Preset record;
};

TEST_F(PresetXml, TheDefaultPresetNamesRealParametersAndIsCurrentAtAFirstStart)
{
    const auto root = zor::createDefaultPresetXml();
    int count = 0;
    for (const auto* element : root->getChildWithTagNameIterator("parameter"))
    {
        const auto& id = element->getStringAttribute("uniqueId");
        // The n-th element is held against the n-th table entry, so the order counts as well as
        // the ids.
        EXPECT_EQ(id, getParameterTable()[static_cast<size_t>(count++)].id);
    }
    EXPECT_EQ(count, 115);

    const auto current = synth.processor->getPresetManager().getCurrentPreset();
    EXPECT_EQ(current.name, "Default");
    EXPECT_EQ(current.uuid, "cd0137eb3bb64743b3928d64f40fbee8");
    EXPECT_EQ(valueOf(Param::vmoxIntensity), 0.85314816f);
    EXPECT_FALSE(synth.engine().hasSample());
}

TEST_F(PresetXml, ASoundSavedWhileItsSampleIsMissingKeepsThatSample)
{
    // No sample with this uuid is known, so the engine has nothing to play, yet the uuid and the
    // note have to be written back.
    applyChildren(R"(<sample uuid="on-an-unplugged-disk" note="40"/>)");
    const auto saved = zor::createPresetXml(*synth.processor, record);
    EXPECT_EQ(zor::findSampleUuid(*saved), "on-an-unplugged-disk");
    EXPECT_EQ(saved->getChildByName("sample")->getIntAttribute("note"), 40);

    synth.engine().clearSample(false);
    EXPECT_EQ(zor::findSampleUuid(*zor::createPresetXml(*synth.processor, record)), std::nullopt);
}

TEST_F(PresetXml, StoresEveryParameterButTheSettingsExactly)
{
    // A third has no finite decimal form, so it comes back equal only if the text carries enough
    // digits.
    synth.set(Param::filterCutoff, 1.0f / 3.0f);
    const ZOR_Preset saved{.name = "Deep", .version = "2.5"};
    const auto text = zor::createPresetXml(*synth.processor, saved)->toString();
    // One info element and the parameters less three that are not stored; a sample element would
    // make one more.
    EXPECT_EQ(juce::parseXML(text)->getNumChildElements(), 1 + kNumParams - 3);
    EXPECT_FALSE(text.contains("phase_reset_on") || text.contains("retrigg_mode"));

    synth.set(Param::filterCutoff, 1.0f);
    ASSERT_TRUE(apply(text));
    EXPECT_EQ(valueOf(Param::filterCutoff), 1.0f / 3.0f);
    EXPECT_EQ(std::tie(record.name, record.uuid, record.version), std::tie(saved.name, saved.uuid, saved.version));
}

TEST_F(PresetXml, WhatAFileSaysAndWhatComesOfIt)
{
    constexpr float kBefore = 0.25f;
    // Each parameter stands at 0.25 first, so an expected kBefore means that it was left alone.
    // Absent, globalTune goes to 0.5 and mixerSynthMute to 1; stored, bpm is ignored and
    // samplerEnvDecay ends at 1 although the file says 0.3. 1e300 is finite and clipped to 1,
    // while nan, 1e999, which overflows to infinity, and a plain word change nothing.
    const struct
    {
        Param index;
        const char* stored; ///< null when the file does not name the parameter
        float expected;
    } cases[] = {
        {Param::filterCutoff, "0.75", 0.75f},
        {Param::filterCutoff, nullptr, kBefore},
        {Param::samplerEnd, nullptr, kBefore},
        {Param::globalTune, nullptr, 0.5f},
        {Param::mixerSynthMute, nullptr, 1.0f},
        {Param::globalTune, "0.75", 0.75f},
        {Param::bpm, "0.75", kBefore},
        {Param::samplerEnvDecay, "0.3", 1.0f},
        {Param::samplerRetriggerCrossfade, "0.3",
         synth.settings().getBool(Setting::crossfadeToSampleStart) ? 1.f : 0.f},
        {Param::oscWave, "1e300", 1.0f},
        {Param::oscWave, "-7", 0.0f},
        {Param::oscWave, "nan", kBefore},
        {Param::oscWave, "1e999", kBefore},
        {Param::oscWave, "loud", kBefore},
        {Param::samplerEnd, "inf", kBefore},
    };

    for (const auto& [index, stored, expected] : cases)
    {
        synth.parameter(index).setValue(kBefore);
        applyChildren(stored != nullptr ? test::parameterXml(index, stored) : "");
        EXPECT_EQ(valueOf(index), expected) << getParameterInfo(index).id << " = " << (stored ? stored : "nothing");
    }
}

TEST_F(PresetXml, SamplerPositionsAreNotBoundedByTheOldOnes)
{
    // The new start of 0.5 lies beyond the old end of 0.2 and would be pulled back if it were
    // checked against it.
    synth.set(Param::samplerEnd, 0.2f);
    applyChildren(test::parameterXml(Param::samplerStart, "0.5") + test::parameterXml(Param::samplerEnd, "0.75"));
    EXPECT_EQ(valueOf(Param::samplerStart), 0.5f);
    EXPECT_EQ(valueOf(Param::samplerEnd), 0.75f);
}

TEST_F(PresetXml, TagsMatchInAnyCaseAndAttributesOnlyExactly)
{
    const auto cutoff = test::parameterXml(Param::filterCutoff, "0.5").replace("<parameter", "<Parameter");
    EXPECT_FALSE(apply("<other><info name='A'/>" + cutoff + "</other>"));
    EXPECT_EQ(record.name, "Untitled");
    EXPECT_EQ(valueOf(Param::filterCutoff), 1.0f);

    EXPECT_TRUE(apply("<TESMO_PRESET><info name='A' uuid='a'/><INFO name='B' UUID='b' favorited=' yes'/>" + cutoff +
                      "<parameter uniqueId='unknown' value='1'/><sample uuid='unknown'/></TESMO_PRESET>"));
    EXPECT_EQ(record.name, "B");
    // The second info element replaces the first as a whole: UUID in capitals is not seen, and the
    // uuid 'a' from before does not remain.
    EXPECT_EQ(record.uuid, "error");
    EXPECT_TRUE(record.favorited);
    EXPECT_EQ(valueOf(Param::filterCutoff), 0.5f);
}
} // namespace
