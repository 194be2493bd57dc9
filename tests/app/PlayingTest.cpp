#include "analysis/Notes.h"
#include "app/rig/RunningApp.h"
#include "platform/DataLocation.h"
#include "support/Instrument.h"
#include "support/Sandbox.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <thread>

namespace
{
constexpr int kNoteOfKeyJ = 33;
constexpr juce::Point kPreviousPreset{437, 29}, kNextPreset{437, 41};
constexpr juce::Point kBufferSizeList{320, 237}; ///< in the settings dialog

struct Playing : testing::Test
{
    bool hearsNote(int note) const { return app.sound.hearsPitch(zor::noteToFrequency(note)); }
    bool hearsSilence() const { return app.sound.hearsSilence(); }

    /** Starts the program with a MIDI input, which `sendMidi` feeds, and the sound on the default device. */
    void startWithMidiInput()
    {
        ASSERT_EQ(::mkfifo(midiFifo.getFullPathName().toRawUTF8(), 0600), 0);
        juce::PropertySet properties;
        properties.setValue("audioSetup", R"(<DEVICESETUP deviceType="ALSA" audioOutputDeviceName="since unplugged">
<MIDIINPUT name="Test keys" identifier="20-0"/></DEVICESETUP>)");
        zor::configFolderLocation().createDirectory();
        properties.createXml("PROPERTIES")->writeTo(zor::configFolderLocation().getChildFile("Quarvo.settings"));

        app.writeStartPreset();
        app.start({"LD_PRELOAD=" QUARVO_MIDI_STAND_IN, "QUARVO_TEST_MIDI_FIFO=" + midiFifo.getFullPathName()});
    }

    void sendMidi(std::initializer_list<juce::uint8> bytes) const
    {
        auto* stream = std::fopen(midiFifo.getFullPathName().toRawUTF8(), "w");
        std::fwrite(bytes.begin(), 1, bytes.size(), stream);
        std::fclose(stream);
    }

    test::RunningApp app;
    const juce::File midiFifo = test::scratchFile("midi");
};

TEST_F(Playing, AHeldKeyIsOneNoteThoughItRepeats)
{
    // Each strike is a loud burst that settles at a low level, so a second strike could not be missed.
    app.writeStartPreset(
        [](test::Instrument& instrument)
        {
            instrument.set(Param::legatoOn, 0.0f);
            instrument.set(Param::limiterOn, 0.0f);
            instrument.parameter(Param::ampEnvDecay).setRealValue(0.2f);
            instrument.set(Param::ampEnvSustain, 0.3f);
        });
    app.start();

    app.keyDown("j");
    ASSERT_TRUE(hearsNote(kNoteOfKeyJ));
    app.sound.listen(0.5);
    const float settled = test::peak(app.sound.listen(0.1));
    EXPECT_NEAR(test::peak(app.sound.listen(2.0)), settled, 0.1f * settled);
    EXPECT_TRUE(hearsNote(kNoteOfKeyJ));

    app.keyUp("j");
    EXPECT_TRUE(hearsSilence());
}

TEST_F(Playing, OctaveKeysStepOnceAndLeaveNoNoteHanging)
{
    app.writeStartPreset();
    app.start();

    app.keyDown("j");
    ASSERT_TRUE(hearsNote(kNoteOfKeyJ));
    app.keyDown("b");
    app.sound.listen(0.6);
    app.keyUp("b");
    app.keyUp("j");
    EXPECT_TRUE(hearsSilence());

    app.keyDown("j");
    EXPECT_TRUE(hearsNote(kNoteOfKeyJ + 12));
    app.keyUp("j");

    app.press("v");
    app.keyDown("l");
    EXPECT_TRUE(hearsNote(36));
    app.keyUp("l");
}

TEST_F(Playing, LosingTheFocusReleasesTheKeys)
{
    app.writeStartPreset();
    app.start();
    app.keyDown("j");
    ASSERT_TRUE(app.sound.hearsSound());

    const test::Process other({QUARVO_DROP_TARGET});
    app.xdotool({"windowactivate", juce::String(app.waitForWindow("Drop target").id)});
    EXPECT_TRUE(hearsSilence());
    app.keyUp("j");
}

TEST_F(Playing, ANoteFromAMidiInputIsHeard)
{
    startWithMidiInput();
    sendMidi({0x90, 45, 100});
    EXPECT_TRUE(hearsNote(45));
    sendMidi({0x80, 45, 0});
    EXPECT_TRUE(hearsSilence());

    sendMidi({0x90, 50, 100});
    EXPECT_TRUE(hearsNote(50));
    app.click({511, 35});
    app.chooseFromMenu(3); // "Clear all playing notes"
    EXPECT_TRUE(hearsSilence());
}

TEST_F(Playing, ResetWorksWhileANotePlays)
{
    app.writeStartPreset();
    app.start();
    app.keyDown("j");
    ASSERT_TRUE(app.sound.hearsSound());

    app.chooseFromOptionsMenu(1);
    EXPECT_TRUE(hearsSilence());
    app.keyUp("j");

    app.waitForFocus();
    app.keyDown("l");
    EXPECT_TRUE(hearsNote(36));
    app.keyUp("l");
    EXPECT_EQ(app.quit(), 0);
}

TEST_F(Playing, ASwitchOrAResetUnderAHeldKeyFadesTheNoteOut)
{
    app.writeStartPreset();
    ASSERT_TRUE(test::Instrument().processor->getPresetManager().savePreset("Second", {}).wasOk());
    app.start();

    // What is heard from just before the action until it has long had its effect.
    const auto heardAround = [&](const std::function<void()>& action)
    {
        app.keyDown("j");
        EXPECT_TRUE(hearsNote(kNoteOfKeyJ));
        std::vector<float> heard;
        std::thread ear([&] { heard = app.sound.listen(3.0); });
        action();
        ear.join();
        app.keyUp("j");
        return heard;
    };
    for (const auto& [name, action] :
         {std::pair<const char*, std::function<void()>>{"switch", [&] { app.click(kNextPreset); }},
          {"reset", [&] { app.chooseFromOptionsMenu(1); }}})
    {
        const auto heard = heardAround(action);
        const float level = test::peak(test::Signal(heard).first(4800));
        EXPECT_GT(level, 0.1f) << name << ": the note was not heard before it";
        // The note's own steepest step is a hundredth of its level; a cut would step by all of it.
        EXPECT_LT(test::largestStep(heard), 0.05f * level) << name;
        EXPECT_LT(test::peak(test::Signal(heard).last(9600)), 1e-3f) << name << ": the note goes on";
        app.waitForFocus();
    }
}

TEST_F(Playing, AKeyHeldThroughASwitchToTheOverdriveAndBackHearsNothingOfItsPast)
{
    // The first preset is a plain sine, the second drives the overdrive hard.
    app.writeStartPreset(
        [](test::Instrument& instrument)
        {
            instrument.set(Param::distortionOn, 1.0f);
            instrument.parameter(Param::distortionType).setRealValue(1.0f); // "Over"
            instrument.set(Param::distortionDrive, 0.8f);
            instrument.set(Param::distortionSynthMix, 1.0f);
            instrument.set(Param::mixerSynthLevel, 1.0f);
        });
    test::Instrument sine;
    sine.processor->getPresetManager().loadDefaultPreset();
    ASSERT_TRUE(sine.processor->getPresetManager().savePreset("Second", {}).wasOk());
    app.start();
    app.click(kNextPreset);

    app.keyDown("j");
    ASSERT_TRUE(app.sound.hearsSound());
    app.click(kPreviousPreset);
    ASSERT_TRUE(hearsSilence());
    app.click(kNextPreset);
    const auto heard = app.sound.listen(1.0);
    app.keyUp("j");
    EXPECT_LT(test::peak(heard), 1e-3f);
}

TEST_F(Playing, AKeyHeldThroughResetAfterResetIsSilentUntilStruckAgain)
{
    app.writeStartPreset(
        [](test::Instrument& instrument)
        {
            instrument.set(Param::distortionOn, 1.0f);
            instrument.set(Param::distortionDrive, 0.6f);
            instrument.set(Param::distortionSynthMix, 1.0f);
        });
    app.start();

    app.keyDown("j");
    ASSERT_TRUE(hearsNote(kNoteOfKeyJ));
    for (int reset = 0; reset < 10; ++reset)
    {
        std::vector<float> heard;
        std::thread ear([&] { heard = app.sound.listen(2.0); });
        // By the mouse, so that the key goes on repeating.
        app.clickOptionsMenu();
        app.clickMenuItem(1, 4); // "Reset Quarvo", below which a line parts the items
        ear.join();
        app.waitForFocus();

        // Once the note has faded, for as long as a tenth of a second, nothing more.
        constexpr size_t kSilentRun = 4800;
        const auto loud = [](float x) { return std::abs(x) >= 1e-3f; };
        auto quiet = std::find_if_not(heard.begin(), heard.end(), loud);
        while (quiet != heard.end() && std::any_of(quiet, std::min(quiet + kSilentRun, heard.end()), loud))
            quiet = std::find_if_not(std::find_if(quiet, heard.end(), loud), heard.end(), loud);
        ASSERT_LT(quiet + kSilentRun, heard.end()) << "reset " << reset << ": the note did not fade";
        EXPECT_FALSE(std::any_of(quiet, heard.end(), loud))
            << "reset " << reset << ": heard again after " << (std::find_if(quiet, heard.end(), loud) - quiet) / 48
            << " ms of silence";
    }
    app.keyUp("j");

    app.keyDown("j");
    EXPECT_TRUE(hearsNote(kNoteOfKeyJ)) << "struck again";
    app.keyUp("j");
}

TEST_F(Playing, ANewBufferSizeUnderAHeldNoteFadesItOut)
{
    // A note from a MIDI input goes on while the settings dialog has the keyboard.
    startWithMidiInput();
    app.chooseFromOptionsMenu(0);
    app.waitForWindow("Audio/MIDI Settings");
    sendMidi({0x90, kNoteOfKeyJ, 100});
    ASSERT_TRUE(hearsNote(kNoteOfKeyJ));

    std::vector<float> heard;
    std::thread ear([&] { heard = app.sound.listen(3.0); });
    // The next buffer size, chosen by the keyboard on the list that the click has focused; the dialog is looked for
    // again, since the window manager may have moved it since it came up.
    const auto bufferSizes = app.waitForWindow("Audio/MIDI Settings").bounds.getPosition() + kBufferSizeList;
    app.xdotool({"mousemove", juce::String(bufferSizes.x), juce::String(bufferSizes.y), "click", "1"});
    app.press("Escape");
    app.press("Down");
    ear.join();

    const float level = test::peak(test::Signal(heard).first(4800));
    EXPECT_GT(level, 0.1f) << "the note was not heard before the change";
    EXPECT_LT(test::largestStep(heard), 0.05f * level);
    EXPECT_LT(test::peak(test::Signal(heard).last(24000)), 1e-3f) << "the note goes on";

    // The set-up that the program keeps names a buffer size only once one has been chosen.
    ASSERT_EQ(app.quit(), 0);
    const auto properties = juce::parseXML(zor::configFolderLocation().getChildFile("Quarvo.settings"));
    ASSERT_NE(properties, nullptr);
    const auto* const value = properties->getChildByAttribute("name", "audioSetup");
    ASSERT_NE(value, nullptr);
    const auto setup = juce::parseXML(value->getStringAttribute("val"));
    ASSERT_NE(setup, nullptr);
    EXPECT_GT(setup->getIntAttribute("audioDeviceBufferSize"), 0) << "the device did not change";
}

TEST_F(Playing, TheKeysStillPlayAfterEachPopUp)
{
    app.writeStartPreset();
    app.start();

    const juce::Rectangle<int> allButTheMeters{0, 0, 780, 660}; // they go on falling long after a note
    const auto escape = [&] { app.press("Escape"); };
    const auto clickOutside = [&] { app.click({8, 400}); };
    const struct
    {
        const char* name;
        juce::Point<int> button;
        std::function<void()> close;
    } popUps[] = {{"glide", {66, 681}, clickOutside},  {"settings", {146, 681}, escape},
                  {"help", {911, 681}, escape},        {"options", {511, 35}, escape},
                  {"welcome", {90, 33}, clickOutside}, {"save", {556, 37}, clickOutside},
                  {"presets", {300, 35}, clickOutside}};

    for (const auto& popUp : popUps)
    {
        SCOPED_TRACE(popUp.name);
        app.moveMouse(popUp.button);
        app.expectChange(allButTheMeters, [&] { app.click(popUp.button); });
        app.screenshot(popUp.name);
        app.expectChange(allButTheMeters, popUp.close);

        app.keyDown("j");
        ASSERT_TRUE(app.sound.hearsSound());
        app.keyUp("j");
        ASSERT_TRUE(hearsSilence());
    }
}
TEST_F(Playing, AQuickClickOpensAMenuAfterTheWindowHasRested)
{
    // Longer than the framework keeps a drawing buffer that nothing paints into.
    constexpr auto kRest = std::chrono::seconds(4);
    constexpr auto kMenuFlicker = std::chrono::milliseconds(500);
    app.writeStartPreset();
    app.start();

    for (int attempt = 0; attempt < 2; ++attempt)
    {
        std::this_thread::sleep_for(kRest);
        app.clickOptionsMenu(); // a press and a release at once, as a tap on a touchpad gives
        ASSERT_TRUE(test::pumpUntil(&test::RunningApp::showsMenu));
        std::this_thread::sleep_for(kMenuFlicker);
        EXPECT_TRUE(app.showsMenu()) << "the menu closed by itself";
        app.press("Escape");
        ASSERT_TRUE(test::pumpUntil([] { return !test::RunningApp::showsMenu(); }));
    }
    EXPECT_EQ(app.quit(), 0);
}
} // namespace
