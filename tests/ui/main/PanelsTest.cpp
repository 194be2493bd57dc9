/*
 * Tests the sound panels, displays, meters, tuner and recording strip by what a user does and
 * sees: clicks at fixed positions, played notes and the colours of drawn pixels. The usual path is
 * to set parameters, show a panel, click or render audio, and then pump messages until the display
 * has caught up, as rendering alone does not redraw it. Positions and colours follow the layout,
 * so moving a control means changing numbers here. Two tests, for the meter text and the filter
 * curve, need no fixture.
 */
#include "support/EditorFixture.h"
#include "ui/main/displays/FilterCurve.h"
#include "ui/main/displays/FilterResponse.h"
#include "ui/main/foot/LegatoCurve.h"
#include "ui/main/foot/LegatoWindow.h"
#include "ui/main/panels/CompressorPanel.h"
#include "ui/main/panels/DistortionPanel.h"
#include "ui/main/panels/MeteringPanel.h"
#include "ui/main/panels/SoundPanel.h"
#include "ui/main/top/FileRenderControl.h"

namespace
{
using test::findChild;

class Panels : public test::EditorFixture
{
protected:
    // Clicks the tab and waits until no animation runs, so that later clicks meet a page that
    // stands still. A failed ASSERT leaves only this helper, and the calling test goes on.
    void showPage(ZOR_SoundPanel& panel, size_t tab, juce::Component& page)
    {
        mouse.click(findChild<ZOR_PanelButtons>(panel).tabs[tab]);
        ASSERT_TRUE(test::pumpUntil([&] { return !juce::Desktop::getInstance().getAnimator().isAnimating(); }));
        ASSERT_TRUE(page.isVisible());
    }

    // Ends at the first pixel that differs. The loops run over the new image only, so the earlier
    // one must have been taken at the same size and scale.
    bool looksTheSame(juce::Component& component, const juce::Image& before)
    {
        const auto now = snapshot(component);
        for (int y = 0; y < now.getHeight(); ++y)
            for (int x = 0; x < now.getWidth(); ++x)
                if (now.getPixelAt(x, y) != before.getPixelAt(x, y))
                    return false;
        return true;
    }
};

TEST_F(Panels, EachControlSetsItsOwnParameterAndGivesItsOwnHelp)
{
    // An effect that is off starts with faded knobs, so both are switched on before their panels
    // are built.
    instrument.set(Param::compressorOn, 1.0f);
    instrument.set(Param::distortionOn, 1.0f);
    ZOR_SoundPanel sound(editor);
    ZOR_DistortionPanel distortion(editor);
    ZOR_CompressorPanel compressor(editor);
    show(sound);
    // The panels stand side by side in one window and the table below uses window positions: 550
    // is column 50 of the distortion panel, and 750 is column 50 of the compressor.
    show(distortion, distortion.getBounds().withX(500));
    show(compressor, compressor.getBounds().withX(700));

    // Position, parameter and help text of each control. The cutoff is there twice, as both its
    // own control at 260 and the response display at 100 set it, each with a help text of its own.
    const std::tuple<int, int, Param, Help> controls[] = {
        {30, 235, Param::filterEnvAttack, Help::attack},
        {270, 235, Param::filterEnvRelease, Help::release},
        {370, 240, Param::filterEnvLevel, Help::envelopeAmount},
        {30, 350, Param::oscOctave, Help::oscillatorOctave},
        {30, 410, Param::oscPitch, Help::oscillatorTune},
        {260, 500, Param::filterCutoff, Help::filterCutoff},
        {260, 530, Param::filterResonance, Help::filterResonance},
        {50, 560, Param::filterSynthMix, Help::filterSynthMix},
        {130, 560, Param::filterSamplerMix, Help::filterSamplerMix},
        {335, 540, Param::mixerSynthLevel, Help::synthLevel},
        {365, 540, Param::mixerSamplerLevel, Help::samplerLevel},
        {395, 540, Param::mixerVmoxLevel, Help::vmoxLevel},
        {100, 500, Param::filterCutoff, Help::filterResponse},
        {550, 200, Param::distortionDrive, Help::distortionDrive},
        {630, 174, Param::distortionCrunch, Help::distortionCrunch},
        {530, 117, Param::distortionLowCut, Help::distortionLowCut},
        {550, 260, Param::distortionSynthMix, Help::distortionSynthMix},
        {750, 200, Param::compressorRatio, Help::compressorRatio},
        {830, 204, Param::compressorRelease, Help::compressorRelease},
        {830, 260, Param::compressorSamplerMix, Help::compressorSamplerMix},
        {790, 105, Param::compressorThreshold, Help::compressorThreshold}};

    for (const auto& [x, y, index, tip] : controls)
    {
        SCOPED_TRACE(parameter(index).info.id);
        // Starts low, so that there is room to go up. The drag goes right and up at once, which
        // raises a control that follows either direction, and 0.15 leaves a margin over the start.
        instrument.set(index, 0.1f);
        mouse.moveTo(window, {{x, y}});
        EXPECT_EQ(shownHelp, tip);
        mouse.drag(window, {{x, y}}, {15, -15});
        EXPECT_GT(parameter(index).getValue(), 0.15f);
    }
}

TEST_F(Panels, AnEffectStartsInItsStateAndFadesWhenItIsSwitched)
{
    instrument.set(Param::compressorOn, 0.0f);
    ZOR_CompressorPanel panel(editor);
    show(panel);
    auto& knob = findChild<ZOR_ParameterKnob>(panel);
    auto& display = findChild<ZOR_CompressorVisualizer>(panel);
    // The panel must start faded without running the fade: a fade of 1 and an alpha of 0 hold
    // before any message is pumped here.
    EXPECT_EQ(knob.getFade(), 1.0f);
    EXPECT_EQ(display.getAlpha(), 0.0f);

    mouse.click(findChild<ZOR_OnOffButton>(panel));
    // Still 1 right after the click, as the fade takes time and runs only while messages are
    // pumped.
    EXPECT_EQ(knob.getFade(), 1.0f);
    ASSERT_TRUE(test::pumpUntil([&] { return knob.getFade() == 0.0f; }));
    EXPECT_EQ(display.getAlpha(), 1.0f);
    EXPECT_EQ(findChild<ZOR_BoxDisplaySlider>(panel).value.getFade(), 0.0f);
}

TEST_F(Panels, ThePageAndTheEnvelopeInFrontOutliveThePanel)
{
    {
        // This panel is gone before the next one is built, so the second can know the page and the
        // envelope only from what was kept outside the panel.
        ZOR_SoundPanel panel(editor);
        show(panel);
        mouse.click(findChild<ZOR_Button>(panel, "pitch"));
        mouse.click(findChild<ZOR_PanelButton>(panel, "sampler"));
        showPage(panel, 2, findChild<ZOR_SubPanel>(panel));
        EXPECT_FALSE(findChild<ZOR_OscillatorPanel>(panel).isVisible());
        EXPECT_FALSE(findChild<ZOR_SamplerPanel>(panel).isVisible());
    }

    ZOR_SoundPanel panel(editor);
    show(panel);
    EXPECT_TRUE(findChild<ZOR_SubPanel>(panel).isVisible());
    showPage(panel, 0, findChild<ZOR_OscillatorPanel>(panel));
    // The same spot belongs to the attack of the filter envelope when that one is in front, as the
    // table of the first test has it. The title of the pitch attack shows that the choice made in
    // the first panel was kept.
    EXPECT_EQ(panel.getComponentAt(30, 235)->getTitle(), getParameterInfo(Param::pitchEnvAttack).longName);
}

TEST_F(Panels, TheSecondModeSwitchShowsAndStoresItsSetting)
{
    instrument.settings().set(Setting::vmoxSecondMode, true);
    ZOR_SubPanel page(editor);
    show(page);
    auto& toggle = findChild<ZOR_ToggleSwitch>(page);
    EXPECT_EQ(colourAt(toggle, 70, 7), kColourAccentYellow);

    mouse.click(toggle);
    EXPECT_FALSE(instrument.settings().getBool(Setting::vmoxSecondMode));
    // The setting changes with the click, but the look of the switch follows later, so only the
    // colour is waited for.
    EXPECT_TRUE(test::pumpUntil([&] { return colourAt(toggle, 84, 7) == kColourTextDim; }));
}

TEST_F(Panels, TheVmoxPageMarksTheHeldNoteAndItsPartials)
{
    ZOR_SubPanel page(editor);
    show(page);
    instrument.set(Param::vmoxSubLevel, 1.0f);
    auto& keys = findChild<ZOR_MoxVKeyboard>(page);

    instrument.noteOn(47);
    instrument.render(0.2);
    // Note 47 has its mark at columns 241 to 248, as the next test measures, so 245 lies inside
    // it.
    ASSERT_TRUE(test::pumpUntil([&] { return colourAt(keys, 245, 60) == kColourAccentYellow; }));
    EXPECT_EQ(colourAt(keys, 105, 60), kColourVMoxViolet);
    EXPECT_EQ(colourAt(page, 150, 155), kColourVMoxViolet) << "the fundamental of a B";

    instrument.noteOff(47);
    // The release has to be rendered before the marks can go, as the engine moves on only with
    // rendered audio.
    instrument.render(0.2);
    EXPECT_TRUE(test::pumpUntil([&] { return colourAt(keys, 105, 60) != kColourVMoxViolet; }));
}

TEST_F(Panels, TheMarksOfTheTwoOctavesStandOnTheirKeys)
{
    ZOR_SubPanel page(editor);
    show(page);
    auto& keys = findChild<ZOR_MoxVKeyboard>(page);
    // Takes any strong yellow instead of one exact colour, so a slight change of shade within the
    // mark still counts.
    const auto isMarked = [&](int x)
    {
        const auto colour = colourAt(keys, x, 60); // the middle row of a white key's mark
        return colour.getRed() > 0xe0 && colour.getBlue() < 0x40;
    };

    // The marks are 8 pixels wide, and the top B's stands a pixel left of where the pattern of the others puts it.
    for (const auto& [note, left] : {std::pair{36, 145}, {47, 241}, {48, 257}, {59, 352}})
    {
        // An octave is 112 pixels wide, as 145 and 257 show for the two C's. For the B's, 241 +
        // 112 would be 353, and the table has 352.
        SCOPED_TRACE(note);
        instrument.noteOn(note);
        instrument.render(0.2);
        ASSERT_TRUE(test::pumpUntil([&] { return isMarked(left + 3); }));
        // Four probes fix both edges: for note 36, columns 145 and 152 must be marked, and 144 and
        // 153 must not.
        EXPECT_TRUE(isMarked(left) && isMarked(left + 7));
        EXPECT_FALSE(isMarked(left - 1) || isMarked(left + 8));
        instrument.noteOff(note);
        instrument.render(0.2);
        // The mark has to go before the next note is played, or it could be taken for that note's.
        ASSERT_TRUE(test::pumpUntil([&] { return !isMarked(left + 3); }));
    }
}

TEST_F(Panels, TheSpectrumsReadoutLeftOfTheLineIsCentredNearerTheLine)
{
    ZOR_SpectrumComponent spectrum(editor);
    show(spectrum, {{0, 0, 320, 210}});
    constexpr int x = 280; // about 8 kHz, where the readout goes to the left
    mouse.moveTo(spectrum, {{x, 100}});

    const auto image = snapshot(spectrum);
    // Starts with the bounds crossed over, so that the first white pixel sets both. Without one
    // they stay at 280 and 0, which gives a centre of 140.5 and fails the check against 240.
    int inkLeft = x, inkRight = 0;
    for (int y = 25; y < 70; ++y)
        for (int column = x - 85; column < x; ++column)
            if (const auto colour = image.getPixelAt(column, y);
                std::min({colour.getRed(), colour.getGreen(), colour.getBlue()}) > 0xc0) // the white texts
            {
                inkLeft = std::min(inkLeft, column);
                inkRight = std::max(inkRight, column);
            }
    // The right bound is the last column with ink, so its outer edge is one further: ink from 210
    // to 269 gives (210 + 269 + 1) / 2 = 240, just 40 left of the line.
    EXPECT_NEAR((inkLeft + inkRight + 1) / 2.0f, x - 40, 2.0f);
}

TEST_F(Panels, TheTunerShowsTheRootAndTheDetectedNoteAndMovesTheRoot)
{
    ZOR_TunerPanel tuner(editor);
    show(tuner);
    const auto button = [&](const char* name) -> auto&
    {
        return findChild<ZOR_PitchSelectorButton>(tuner, name);
    };

    // A sine of 55 Hz is an A in octave 1, note 33, so the tuner has to choose "a" and "1" as the
    // root by itself.
    const auto file = test::writeWav(test::scratchFile("Bass.wav"), test::makeSine(55.0, 1.0));
    const auto added = instrument.engine().addSampleFiles(juce::StringArray(file.getFullPathName()), true);
    ASSERT_TRUE(instrument.engine().setSample(added.at(0), true));
    ASSERT_TRUE(test::pumpUntil([&] { return button("a").getToggleState(); }));
    EXPECT_TRUE(button("1").getToggleState());

    mouse.click(button("2"));
    mouse.click(button("c#"));
    // Octave 2 starts at note 36, so its c# is 37.
    EXPECT_EQ(instrument.engine().getRootMidiNote(), 37);
    // The marks show the detected note and the toggle states show the root, so the marks stay on
    // "a" and "1" when the root moves away.
    EXPECT_TRUE(button("a").isMarked() && button("1").isMarked());

    std::thread([&] { instrument.engine().clearSample(true); }).join(); // tells the tuner on that thread
    // The sample is cleared once the thread has been joined, but the buttons change only when
    // messages are pumped.
    ASSERT_TRUE(test::pumpUntil([&] { return !button("c#").getToggleState(); }));
    EXPECT_FALSE(button("a").isMarked());
}

TEST_F(Panels, EveryDisplayMovesWithANote)
{
    // With the synth's mix at full, the note passes through both effects and their displays have
    // something to show.
    for (const auto index :
         {Param::compressorOn, Param::compressorSynthMix, Param::distortionOn, Param::distortionSynthMix})
        instrument.set(index, 1.0f);
    ZOR_SoundPanel sound(editor);
    ZOR_MeteringPanel metering(editor);
    ZOR_DistortionPanel distortion(editor);
    ZOR_CompressorPanel compressor(editor);
    show(sound, sound.getBounds().withPosition(40, 70));
    show(metering, metering.getBounds().withPosition(500, 70));
    show(distortion, distortion.getBounds().withPosition(500, 370));
    show(compressor, compressor.getBounds().withPosition(730, 370));

    // Each display with its picture in silence, taken before the note. The pointers stay good
    // because the panels live until the end of the test.
    std::vector<std::pair<juce::Component*, juce::Image>> displays;
    for (auto* display : std::initializer_list<juce::Component*>{
             &findChild<ZOR_AudioScope>(sound), &findChild<ZOR_ParameterADSR>(sound),
             &findChild<ZOR_ParameterMeterSlider>(sound), &findChild<ZOR_SpectrumComponent>(metering),
             &findChild<ZOR_MeterValueDisplay>(metering), &findChild<ZOR_ParameterLimiterSlider>(metering),
             &findChild<ZOR_DistortVisual>(distortion), &findChild<ZOR_CompressorVisualizer>(compressor)})
        displays.emplace_back(display, snapshot(*display));

    instrument.noteOn(36);
    instrument.render(0.4);
    // Each display gets its own wait, so one that does not move is named without hiding the
    // others.
    for (const auto& [display, silent] : displays)
        EXPECT_TRUE(test::pumpUntil([&] { return !looksTheSame(*display, silent); })) << typeid(*display).name();
}

TEST_F(Panels, TheEffectsDisplaysDoNotFreezeWhenAShortNoteEnds)
{
    for (const auto index :
         {Param::compressorOn, Param::compressorSynthMix, Param::distortionOn, Param::distortionSynthMix})
        instrument.set(index, 1.0f);
    instrument.set(Param::ampEnvRelease, 0.0f);
    instrument.set(Param::limiterThreshold, 0.1f);
    instrument.noteOn(36);
    // Both events are set before the one render call, so the note ends early in it and the rest
    // runs on in silence. The values read afterwards must have gone back to rest within that call.
    instrument.noteOff(36, 24000);
    instrument.render(4.0);

    const auto& engine = instrument.engine();
    // The input must stand exactly on -100, which the readout shows as silence, while the other
    // two may miss 0 by a thousandth.
    EXPECT_EQ(engine.getModuleDisplayValue(Module::compressor, DisplayValue::compressorInputDb), -100.0f);
    EXPECT_NEAR(engine.getModuleDisplayValue(Module::distortion, DisplayValue::distortionLevel), 0.0f, 0.001f);
    EXPECT_NEAR(engine.getModuleDisplayValue(Module::limiter, DisplayValue::limiterFirstStage), 0.0f, 0.001f);
}

TEST_F(Panels, TheReadoutHoldsThePeakUntilItIsClicked)
{
    ZOR_MeterValueDisplay readout(editor);
    show(readout, {{0, 0, 120, 40}});
    const auto silence = formatMeterValue(-100.0f);

    instrument.noteOn(36);
    instrument.noteOff(36, 4800);
    instrument.render(40.0);
    ASSERT_TRUE(test::pumpUntil([&] { return readout.getReading().peak != silence; }));
    // The long render outlasts the note, so the current level has fallen to silence while the peak
    // still holds the loudest moment.
    EXPECT_EQ(readout.getReading().current, silence);

    mouse.click(readout);
    EXPECT_TRUE(test::pumpUntil([&] { return readout.getReading().peak == silence; }));
}

TEST_F(Panels, TheSpectrumNamesTheBandUnderThePointer)
{
    ZOR_SpectrumComponent spectrum(editor);
    show(spectrum, {{0, 0, 320, 210}});
    for (const auto& [x, tip] :
         {std::pair{0, Help::bandInaudible}, {32, Help::bandSub}, {64, Help::bandBass}, {160, Help::bandHarmonics}})
    {
        mouse.moveTo(spectrum, {{x, 100}});
        EXPECT_EQ(shownHelp, tip);
        // The line must stand in the very column of the pointer, so the display follows each move
        // and not only the help.
        EXPECT_EQ(colourAt(spectrum, x, 100), kColourAccentYellow);
    }
}

TEST_F(Panels, TheGainDisplaysLevelBarsAreOpaque)
{
    instrument.set(Param::compressorOn, 1.0f);
    ZOR_CompressorPanel panel(editor);
    show(panel);
    auto& display = findChild<ZOR_CompressorVisualizer>(panel);
    // A bar that let something through would blend with what lies beneath it and miss this exact
    // colour.
    EXPECT_EQ(colourAt(display, 100, display.getHeight() - 5), kColourTrackDark) << "silence stands on the floor";
}

TEST_F(Panels, TheLowPassLineStopsAboveTheFloor)
{
    ZOR_FilterResponseContainer container(editor);
    show(container, {{100, 100, 200, 80}});
    auto& response = findChild<ZOR_FilterResponse>(container);
    const int width = response.getWidth(), height = response.getHeight();
    // The line is the bright part of the picture, so brightness tells it from the darker
    // background without naming its colour.
    const auto isLine = [](juce::Colour colour) { return colour.getBrightness() > 0.5f; };
    instrument.set(Param::filterType, 0.0f);
    instrument.set(Param::filterCutoff, 0.5f);
    instrument.set(Param::filterResonance, 0.5f);
    test::pumpMessages();

    // Past the corner the line falls steeply, and it ends on the last column above the floor.
    const auto image = snapshot(response);
    for (int x = 0; x < width; ++x)
        EXPECT_FALSE(isLine(image.getPixelAt(x, height - 1))) << x;
    // It does not matter where the line crosses column 124, only that it is still drawn there.
    // Together with the empty bottom row this shows that it is neither cut off too early nor run
    // along the floor.
    int linePixels = 0;
    for (int y = 0; y < height; ++y)
        linePixels += isLine(image.getPixelAt(124, y)) ? 1 : 0;
    EXPECT_GT(linePixels, 0);
}

TEST_F(Panels, AFinishedTakeIsDraggedFromAnAreaWithoutHelpOfItsOwn)
{
    TSFileRenderControl strip(editor);
    show(strip);
    const auto take = test::scratchFile("take.wav");
    // Plain text will do, since the test only shows the file as ready and never plays it.
    take.replaceWithText("a take");
    // Posted as a message, so the strip hears of the file only while messages are pumped.
    editor.getAudioFileRender().sendMessage({MessageType::renderFileReady, {take.getFullPathName()}}, SendMode::post);
    auto& dragArea = findChild<TSDraggableWaveFile>(strip);
    ASSERT_TRUE(test::pumpUntil([&] { return dragArea.isVisible(); }));

    // Column 6 is on the edge that the finished take leaves uncovered, and column 60 is on the
    // take itself.
    mouse.moveTo(strip, {{6, 15}});
    EXPECT_EQ(shownHelp, Help::recordDone);
    mouse.moveTo(strip, {{60, 15}});
    EXPECT_EQ(shownHelp, Help::none);
}

TEST_F(Panels, ATakeArmedFromAFinishedOneRecordsWithoutItsCassette)
{
    TSFileRenderControl strip(editor);
    show(strip);
    // Short releases let the note die away within the second that is rendered after it ends, so
    // that the take can finish.
    for (const auto release : {Param::ampEnvRelease, Param::pitchEnvRelease, Param::filterEnvRelease})
        instrument.set(release, 0.1f);
    // Looks for a strongly red pixel anywhere in the strip, which stands for the cassette.
    const auto showsCassette = [&]
    {
        const auto image = snapshot(strip);
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (const auto pixel = image.getPixelAt(x, y); pixel.getRed() > 0xe0 && pixel.getGreen() < 0x70)
                    return true;
        return false;
    };
    // Plays one note through a whole take and tells whether the cassette was in view during it.
    // The strip must be armed beforehand. The picture is taken before the note ends, and the
    // helper returns with a finished take, from which the next one can be armed.
    const auto recordNote = [&]
    {
        instrument.noteOn(49);
        instrument.render(0.2);
        EXPECT_TRUE(test::pumpUntil([&] { return strip.getCaption() == "Recording"; }));
        const bool shown = showsCassette();
        instrument.noteOff(49);
        instrument.render(1.0);
        EXPECT_TRUE(test::pumpUntil([&] { return strip.getCaption() == "Drag File"; }));
        return shown;
    };

    mouse.click(findChild<TSAnimatedRecordButton>(strip));
    EXPECT_TRUE(recordNote());
    mouse.click(strip, {{6, 15}}); // the edge that the finished take leaves uncovered
    EXPECT_FALSE(recordNote());
}

TEST(MeterText, ShowsTenthsOnlyBelowTenDecibels)
{
    // From ten up the tenths are cut and not rounded, so 12.7 gives "+12". Zero gets a minus sign,
    // and a value that is not a number has to read like silence.
    const std::pair<float, const char*> cases[] = {{12.7f, "+12"},  {3.21f, "+3.2"},   {0.0f, "-0.0"}, {-3.21f, "-3.2"},
                                                   {-12.7f, "-12"}, {-100.0f, "\t-∞"}, {NAN, "\t-∞"}};
    for (const auto& [decibels, text] : cases)
        EXPECT_EQ(formatMeterValue(decibels).toStdString(), text);
}

TEST(FilterCurve, PassesAndStopsTheRightSidesOfItsCorner)
{
    using enum zor::FilterCurve::Type;
    // Where a cutoff of 0.5 puts the corner, in Hz. The checks below take their frequencies from
    // it or lie well to either side.
    constexpr double corner = 269.5;
    const zor::FilterCurve low(lowPass, 0.5f, 0.5f), high(highPass, 0.5f, 0.5f), band(bandPass, 0.5f, 0.5f);

    EXPECT_NEAR(low.getDecibels(5.0), 0.0, 0.05);
    // These two lines pin the slope: the curve has to pass -30 dB close to 665 Hz, about 1.3
    // octaves above the corner.
    EXPECT_GT(low.getDecibels(640.0), -30.0);
    EXPECT_LT(low.getDecibels(665.0), -29.9);
    EXPECT_NEAR(high.getDecibels(10000.0), 0.0, 0.05);
    // A quarter of the corner is two octaves below it, so -40 dB asks for a fall of more than 20
    // dB an octave.
    EXPECT_LT(high.getDecibels(corner / 4.0), -40.0);
    // The larger of the two sides is compared, so both have to be below -40 dB.
    EXPECT_LT(std::max(band.getDecibels(corner / 4.0), band.getDecibels(corner * 4.0)), -40.0);
    EXPECT_NEAR(zor::FilterCurve(lowPass, 0.5f, 1.0f).getDecibels(corner), 28.0, 0.1);
}
TEST_F(Panels, TheGlideDotTravelsOnlyWhileAGlideRuns)
{
    constexpr float kTwoSeconds = 6.0f / 7.0f; // "1/2" at the standalone tempo of 120
    const juce::Colour dotColour{0xfffde07c};
    ZOR_LegatoCurve curve(editor);
    show(curve, {{0, 0, 50, 40}});
    // Asks for the exact colour, so a pixel at the rim that is blended with the background does
    // not count.
    const auto showsDot = [&]
    {
        const auto image = snapshot(curve);
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt(x, y) == dotColour)
                    return true;
        return false;
    };

    instrument.set(Param::glide, kTwoSeconds);
    instrument.noteOn(36);
    instrument.render(0.2);
    // The first note is still held, so this one starts a glide. The 0.2 seconds rendered next are
    // a tenth of its two.
    instrument.noteOn(48);
    instrument.render(0.2);
    EXPECT_TRUE(test::pumpUntil(showsDot)) << "a tenth of the way";

    // Brings the time since the second note to 0.2 + 2.5 = 2.7 seconds, past the two that the
    // glide takes.
    instrument.render(2.5);
    EXPECT_TRUE(test::pumpUntil([&] { return !showsDot(); })) << "once the glide has arrived";
}

TEST_F(Panels, TheGlideTimesCaptionIsALabelThatReadersFind)
{
    ZOR_LegatoWindow glide(editor);
    show(glide, {{0, 0, 100, 220}});
    // The pictures are for looking at, at normal and double scale. No check here reads them.
    saveSnapshot(glide, "glide");
    saveSnapshot(glide, "glide-x2", 2.0f);

    // The search goes through child components, so a caption that was merely painted would not be
    // found.
    auto& caption = findChild<juce::Label>(glide, "time");
    EXPECT_EQ(caption.getText(), "time");
    EXPECT_EQ(caption.getBounds(), juce::Rectangle(0, 90, 40, 20));
    EXPECT_EQ(caption.findColour(juce::Label::textColourId), kColourTextDim);
}
} // namespace
