/*
 * Writes settings files, starts instruments on them and checks what the engine, the parameters and
 * the saved file hold afterwards. An instrument reads the file when it is built, so a test has to
 * write its text first. Setting a value acts on the engine and saves the file within the same
 * call.
 */
#include "platform/Notices.h"
#include "support/Instrument.h"
#include "support/Sandbox.h"

#include <gtest/gtest.h>

namespace
{
void writeSettings(const juce::String& text)
{
    ZOR_ModelManager::getSettingsFile().replaceWithText(text);
}

TEST(Settings, AChangeActsAtOnceAndSurvivesARestart)
{
    {
        test::Instrument first;
        EXPECT_FALSE(first.settings().getBool(Setting::resetEnvelopeToZero));
        EXPECT_EQ(first.engine().getFlOctaveShift(), -3);

        first.settings().set(Setting::flOctaveShift, 0);
        first.settings().set(Setting::resetPhase, true);
        EXPECT_EQ(first.engine().getFlOctaveShift(), 0);
        EXPECT_TRUE(ZOR_ModelManager::getSettingsFile().loadFileAsString().contains(
            R"(<VALUE name="resetPhase_enabled" val="1"/>)"));
    }

    // The first instrument is gone by now, so these values can only have come from the saved file.
    test::Instrument second;
    EXPECT_EQ(second.engine().getFlOctaveShift(), 0);
    EXPECT_EQ(second.parameter(Param::oscPhaseReset).getValue(), 1.0f);
}

TEST(Settings, AnOlderFileIsFilledInAndWinsOverThePreset)
{
    writeSettings(R"(<settings><VALUE name="spectrum_setting" val="0"/><VALUE name="vmox_wrap_on" val="n/a"/>
                     <VALUE name="pitch_bend_range" val="0.5"/><VALUE name="unknown" val="kept"/></settings>)");
    test::Instrument instrument;

    // Stored values that do not fit are replaced: the 0 reads back as 2 and the text n/a as true.
    // The envelope setting is missing from this file and is filled in as true, although a first
    // start in the test above reads false.
    EXPECT_EQ(instrument.settings().getInt(Setting::spectrum), 2);
    EXPECT_TRUE(instrument.settings().getBool(Setting::vmoxWrap));
    EXPECT_TRUE(instrument.settings().getBool(Setting::resetEnvelopeToZero));
    EXPECT_EQ(instrument.settings().getText(Setting::helpTips), "");

    juce::StringArray keys;
    const auto saved = juce::parseXML(ZOR_ModelManager::getSettingsFile());
    for (const auto* value : saved->getChildIterator())
        keys.add(value->getStringAttribute("name"));
    // Entries already in the file keep their places, the unknown one included, and the missing
    // ones are appended after them.
    EXPECT_EQ(keys.joinIntoString(" "),
              "spectrum_setting vmox_wrap_on pitch_bend_range unknown vmox_mode bypass_blue_env_sampler "
              "mag_level_metering crossfade_to_sample_start reset_adsr_to_zero vmox_glide_on sample_preview_enabled "
              "vmox2_enabled copy_imported_samples filter_dc_fix vmox2_optimise_phase vmox2_lock_to_synth "
              "vmox2_above_c3 fl_mode_auto_checked");

    // Moving the range to 0 first shows that loading the preset brings back the file's value: 0.5
    // of 50 semitones is 25.
    instrument.set(Param::bendRange, 0.0f);
    instrument.processor->getPresetManager().loadDefaultPreset();
    EXPECT_EQ(instrument.parameter(Param::bendRange).getRealValue(), 25.0f);
}

TEST(Settings, ADamagedFileIsSetAsideAndAFullDiskLeavesAGoodOneAlone)
{
    const auto file = ZOR_ModelManager::getSettingsFile();
    writeSettings("<settings><VALUE name=");

    // With the plain name taken, the damaged file has to go to the numbered one, and the earlier
    // copy is not overwritten.
    file.getSiblingFile("settings-damaged.xml").replaceWithText("set aside at an earlier start");

    test::Instrument instrument;
    const auto setAside = file.getSiblingFile("settings-damaged (2).xml");
    EXPECT_EQ(setAside.loadFileAsString(), "<settings><VALUE name=");
    const auto notices = zor::takeNotices();
    ASSERT_EQ(notices.size(), 1U) << "told once";
    EXPECT_EQ(notices[0].title, "The settings were damaged");
    EXPECT_TRUE(notices[0].text.contains("started with the default settings")) << notices[0].text;
    EXPECT_TRUE(notices[0].text.contains(setAside.getFullPathName())) << notices[0].text;

    const auto before = file.loadFileAsString();
    {
        // The save fails past 100 bytes. The engine still takes the new value, the file keeps its
        // old text, and no further notice is raised.
        const test::FullDisk fullDisk(100);
        instrument.settings().set(Setting::velocity, true);
    }
    EXPECT_TRUE(instrument.engine().isVelocityEnabled());
    EXPECT_EQ(file.loadFileAsString(), before);
    EXPECT_TRUE(zor::takeNotices().empty());
}
} // namespace
