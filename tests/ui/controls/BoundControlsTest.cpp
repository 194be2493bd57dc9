/*
 * Works the editor's parameter controls with a simulated mouse and checks what reaches the
 * parameter, what a host hears of it and what the control shows. A typical test shows a control in
 * the fixture's window, sets a starting value, acts with the mouse and compares. Where a HostLog
 * is used, it is made after the starting value is set, so that it holds only what follows. Values
 * run from 0 to 1 unless they go through the real-value calls. Where a result may arrive by
 * message, the test pumps the message loop before it looks.
 */
#include "support/EditorFixture.h"
#include "ui/controls/bound/ChoiceControls.h"
#include "ui/controls/bound/EnvelopeEditor.h"
#include "ui/controls/bound/ImageParameterButton.h"
#include "ui/controls/bound/LimiterSlider.h"
#include "ui/controls/bound/MeterSlider.h"
#include "ui/controls/bound/NumberBoxes.h"
#include "ui/controls/bound/OnOffButton.h"
#include "ui/controls/bound/ParameterKnob.h"
#include "ui/controls/bound/ParameterSlider.h"
#include "ui/controls/bound/StereoWidthControl.h"
#include "ui/controls/bound/XYPad.h"
#include "ui/controls/buttons/IconLabelButtons.h"

namespace
{
constexpr int kRightButton = juce::ModifierKeys::rightButtonModifier;
constexpr int kControlClick = juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier;

/** What a host hears of a parameter: "[" and "]" for a gesture, "v" for a value. */
class HostLog : juce::AudioProcessorParameter::Listener
{
public:
    // The log listens from here until it is destroyed, so the parameter has to outlive it.
    explicit HostLog(ZOR_Parameter& watched) : parameter(watched) { parameter.addListener(this); }
    ~HostLog() override { parameter.removeListener(this); }

    // Hands over the events so far and starts again from nothing, so two calls in a row never
    // report the same event twice.
    std::string take() { return std::exchange(events, {}); }

private:
    void parameterValueChanged(int, float) override { events += 'v'; }
    void parameterGestureChanged(int, bool isStarting) override { events += isStarting ? '[' : ']'; }

    ZOR_Parameter& parameter;
    std::string events;
};

class Controls : public test::EditorFixture
{
protected:
    /** Empty while no bubble is shown. */
    std::string getBubble()
    {
        // Only direct children of the window are searched. The text comes out as title, colon and
        // value, such as "level: + 3.0", which lets a test compare just the title where the value
        // does not matter.
        for (auto* child : window.getChildren())
            if (auto* bubble = dynamic_cast<ZOR_PopupDisplayComponent*>(child))
                return (bubble->getTitle().trim() + ": " + bubble->getText()).toStdString();
        return {};
    }

    float valueOf(Param index) { return parameter(index).getValue(); }
};

TEST_F(Controls, EverySliderDragsWithinAGestureFollowsResetsAndDims)
{
    const auto yellow = kColourAccentYellow;
    ZOR_ParameterSlider bar(editor, Param::distortionOutput, Help::distortionGain);
    ZOR_ParameterKnob knob(editor, Param::distortionDrive, Help::distortionDrive);
    ZOR_ParameterMeterSlider fader(
        editor, {Param::mixerSynthLevel, Param::mixerSynthMute, DisplayValue::mixerSynth, yellow}, Help::synthLevel);
    ZOR_StereoWidthParamControl width(editor);
    ZOR_NumberDisplaySlider small(editor, Param::triggerDelay, "", yellow, NumberLayout::small, Help::samplerDelay);
    ZOR_NumberDisplaySlider medium(editor, Param::bpm, "", yellow, NumberLayout::medium, Help::glideTime);
    ZOR_BoxDisplaySlider box(editor, Param::filterResonance, yellow, {}, Help::filterResonance);
    bar.setSize(100, 8);
    fader.setSize(10, 64);

    // One row for each control. The rise is what the drag should add to a value of 0.25: 25 pixels
    // along the bar, which is 100 wide, add 0.25, and 75 pixels up add 0.5 to the small number
    // box, whose full range is thus 150 pixels. An empty bubble text means that no bubble may
    // appear, and a null last entry leaves out the check of dimming.
    const struct
    {
        juce::Component& control;
        Param index;
        juce::Point<int> drag;
        float rise;
        Help tip;
        const char* bubble;
        ZOR_FadingComponent* dimmed;
    } cases[] = {{bar, Param::distortionOutput, {25, 0}, 0.25f, Help::distortionGain, "Level: -5.0", &bar},
                 {knob, Param::distortionDrive, {25, -25}, 0.2f, Help::distortionDrive, "Amount: ", &knob},
                 {fader, Param::mixerSynthLevel, {0, -13}, 0.2f, Help::synthLevel, "level: ", nullptr},
                 {width, Param::limiterWidth, {0, -125}, 0.5f, Help::stereoWidth, "", nullptr},
                 {small, Param::triggerDelay, {0, -75}, 0.5f, Help::samplerDelay, "", &small},
                 {medium, Param::bpm, {0, -60}, 0.5f, Help::glideTime, "", &medium},
                 {box, Param::filterResonance, {0, -35}, 0.5f, Help::filterResonance, "", &box}};

    for (const auto& [control, index, drag, rise, tip, bubble, dimmed] : cases)
    {
        SCOPED_TRACE(parameter(index).info.id);
        show(control, control.getBounds().withPosition(200, 200));
        // The grip is away from where the value stands, which shows that a drag is relative. The
        // bar is pressed at 5 and released at 30 of its 100 pixels: a slider that jumped to the
        // pointer would end at 0.3, not at 0.25 + 0.25 = 0.5.
        const juce::Point grip(5, control.getHeight() - 4);
        instrument.set(index, 0.25f);
        HostLog host(parameter(index));

        mouse.press(control, grip);
        mouse.moveBy(drag.x, drag.y);
        // Help and bubble are checked while the button is still down, because the bubble has to be
        // gone after the release.
        EXPECT_EQ(shownHelp, tip);
        EXPECT_EQ(getBubble().empty(), *bubble == '\0');
        EXPECT_TRUE(getBubble().starts_with(bubble)) << getBubble();
        mouse.release();
        EXPECT_NEAR(valueOf(index), 0.25f + rise, 0.002f);
        // The press alone must not write: the single move gives the single value, inside the
        // gesture.
        EXPECT_EQ(host.take(), "[v]");
        EXPECT_EQ(getBubble(), "");

        mouse.doubleClick(control, grip);
        EXPECT_EQ(valueOf(index), parameter(index).getDefaultValue());
        mouse.moveTo(window);
        EXPECT_EQ(shownHelp, Help::none);

        if (dimmed != nullptr)
        {
            // At full fade no pixel may stay bright. The one index runs over the picture row by
            // row: in a picture 100 wide, pixel 205 is column 5 of row 2.
            dimmed->setFade(1.0f);
            const auto image = snapshot(control);
            for (int pixel = 0; pixel < image.getWidth() * image.getHeight(); ++pixel)
                ASSERT_LT(image.getPixelAt(pixel % image.getWidth(), pixel / image.getWidth()).getBrightness(), 0.35f);
        }
        // All controls are shown at the same position, so each leaves the window before the next
        // one comes.
        window.removeChildComponent(&control);
    }
}

TEST_F(Controls, ASliderHasNoDeadZoneAfterItsValueWasHeldBack)
{
    ZOR_ParameterSlider slider(editor, Param::distortionCrunch);
    // The filter lets nothing above 0.5 through, so a drag over the full width stops there.
    slider.valueFilter = [](float value) { return std::min(value, 0.5f); };
    show(slider, {{200, 200, 100, 8}});

    mouse.drag(slider, {}, {100, 0});
    EXPECT_EQ(valueOf(Param::distortionCrunch), 0.5f);
    // The way back has to count from the filtered 0.5: 10 of 100 pixels give 0.4. Had the slider
    // remembered a position of 1.0, it would now be at 0.9 and the filter would still return 0.5.
    mouse.drag(slider, {}, {-10, 0});
    EXPECT_NEAR(valueOf(Param::distortionCrunch), 0.4f, 0.001f);

    HostLog host(parameter(Param::distortionCrunch));
    // A turn of the wheel has no press or release, yet it has to reach the host as a complete
    // gesture.
    mouse.wheel(slider, -0.5f);
    EXPECT_EQ(host.take(), "[v]");
}

TEST_F(Controls, TheBendBoxKeepsItsSettingInStep)
{
    // The box is neither shown nor clicked here. It only has to exist while the parameter changes.
    const ZOR_NumberDisplaySliderGlobalVal box(editor, Param::bendRange, "bend", Setting::pitchBendRange,
                                               kColourAccentYellow, NumberLayout::medium);
    instrument.set(Param::bendRange, 0.25f);
    EXPECT_EQ(instrument.settings().getDouble(Setting::pitchBendRange), 0.25);
}

TEST_F(Controls, TheLimiterSliderMovesTheHandleThatWasGrabbed)
{
    ZOR_ParameterLimiterSlider slider(editor);
    show(slider, {{200, 200, 80, 150}});
    instrument.set(Param::outputLevel, 0.5f);
    instrument.set(Param::limiterThreshold, 0.5f);
    auto& threshold = parameter(Param::limiterThreshold);

    // The column decides which handle is taken: x = 40 takes the threshold and x = 20, further
    // down, the output level.
    mouse.press(slider, {{40, 75}});
    EXPECT_EQ(shownHelp, Help::limiterThreshold);
    EXPECT_EQ(getBubble(), "");
    mouse.moveBy(0, 70);
    EXPECT_NEAR(threshold.getRealValue(), -20.0f, 0.11f);
    // Still the same drag: from y = 75 the pointer went down to 145 and now goes up to 0, so one
    // grip covers both ends of the range.
    mouse.moveBy(0, -145);
    mouse.release();
    EXPECT_GT(threshold.getRealValue(), 2.15f) << "the top switches the limiter off";
    EXPECT_EQ(valueOf(Param::outputLevel), 0.5f);

    mouse.press(slider, {{20, 75}});
    EXPECT_EQ(shownHelp, Help::masterLevel);
    mouse.moveBy(0, -70);
    EXPECT_EQ(getBubble(), "level: + 3.0");
    mouse.release();

    // One double click resets both parameters, not just the one whose handle was moved last.
    mouse.doubleClick(slider);
    for (const auto index : {Param::outputLevel, Param::limiterThreshold})
        EXPECT_EQ(valueOf(index), parameter(index).getDefaultValue());

    // Each of the two menu clicks turns the peaks over, and neither grabs a handle.
    const float level = valueOf(Param::outputLevel);
    // This relies on the setting being off at the start: the right click is expected to turn it
    // on, and the control-click to turn it off again.
    bool peaks = false;
    for (const int buttons : {kRightButton, kControlClick})
    {
        mouse.press(slider, {{20, 140}}, buttons);
        EXPECT_EQ(getBubble(), "") << buttons;
        mouse.release();
        chooseMenuItem(0);
        peaks = !peaks;
        // The choice from the menu may take effect only after some messages, so the setting is
        // waited for.
        EXPECT_TRUE(test::pumpUntil([&] { return instrument.settings().getBool(Setting::peakMetering) == peaks; }))
            << buttons;
    }
    EXPECT_EQ(valueOf(Param::outputLevel), level);
}

TEST_F(Controls, TheZeroDecibelLineRunsOnToTheEdgeUnderTheHandles)
{
    ZOR_ParameterLimiterSlider slider(editor);
    show(slider, {{200, 200, 80, 150}});
    instrument.set(Param::outputLevel, 0.2f);
    instrument.set(Param::limiterThreshold, 0.5f);
    // Updates that the new values have posted are handled before the picture is taken.
    test::pumpMessages();

    const auto image = snapshot(slider);
    // Gives the rows in which a column has exactly the colour of the line. Comparing the rows
    // themselves, not their number, also catches a line that is shifted in one column.
    const auto rowsOfTheLine = [&](int x)
    {
        std::vector<int> rows;
        for (int y = 0; y < image.getHeight(); ++y)
            if (image.getPixelAt(x, y) == juce::Colour(0xff232a2e))
                rows.push_back(y);
        return rows;
    };
    // Column 15 is the reference and has to show a line two pixels thick. Without this check,
    // columns that all lack the line would agree with one another.
    EXPECT_EQ(rowsOfTheLine(15).size(), 2u);
    for (const int x : {10, 40, 79})
        EXPECT_EQ(rowsOfTheLine(x), rowsOfTheLine(15)) << x;
}

TEST_F(Controls, ThePadMovesOnlyByItsHandleAndStaysInside)
{
    ZOR_XYParamControl pad(editor, "harmonics", Param::vmoxOvertonesLevel, Param::vmoxIntensity);
    show(pad, {{100, 100, 266, 125}});
    instrument.set(Param::vmoxOvertonesLevel, 0.5f);
    instrument.set(Param::vmoxIntensity, 0.5f);

    // The drag starts in the corner, off the handle, and ends at (132, 62), right on it. The
    // handle must not be picked up on the way, so it stays at the exact centre of 266 by 125.
    mouse.drag(pad, {{2, 2}}, {130, 60});
    EXPECT_EQ(pad.getHandleBounds().getCentre(), juce::Point(133.0f, 62.5f));

    // This drag starts on the handle and leaves the pad at the top right. Both values stop at 1.0,
    // and the handle's right edge stops at the pad's own, 266.
    mouse.drag(pad, {}, {300, -100});
    EXPECT_EQ(valueOf(Param::vmoxOvertonesLevel), 1.0f);
    EXPECT_EQ(valueOf(Param::vmoxIntensity), 1.0f);
    EXPECT_EQ(pad.getHandleBounds().getTopRight(), juce::Point(266.0f, 2.0f));
}

TEST_F(Controls, AListWritesItsChoiceAndShowsNoneForAValueThatItLacks)
{
    ZOR_FadingParameterComboBox list(editor, Param::distortionType, {"darkdrive", "overdrive", "grunge", "tube"});
    show(list, {{100, 100, 70, 20}});
    HostLog host(parameter(Param::distortionType));

    // The top of the range lies beyond the four choices. setValue does not tell the listeners
    // itself, so an empty log shows that the list has not written a choice of its own back.
    parameter(Param::distortionType).setValue(1.0f);
    test::pumpMessages();
    EXPECT_EQ(list.getText(), "");
    EXPECT_EQ(host.take(), "");

    mouse.click(list);
    chooseMenuItem(2);
    // take() empties the log at every try, so the events that end the wait are gone afterwards.
    ASSERT_TRUE(test::pumpUntil([&] { return !host.take().empty(); }));
    EXPECT_EQ(parameter(Param::distortionType).getRealValue(), 2.0f);
    EXPECT_EQ(list.getText(), "grunge");
}

TEST_F(Controls, AListThatPaintsItselfLightensItsOutlineUnderThePointerAndMoreWhilePressed)
{
    ZOR_FadingParameterComboBox list(editor, Param::glide, {"instant", "1/64"});
    show(list, {{100, 100, 80, 20}});

    // Takes a new picture at each call and reads the middle of the top edge.
    const auto outline = [&] { return colourAt(list, 40, 0).getARGB(); };
    EXPECT_EQ(outline(), 0xff414141u);
    mouse.moveTo(list);
    EXPECT_EQ(outline(), 0xff4f4f4fu);
    mouse.press(list);
    EXPECT_EQ(outline(), 0xff5b5b5bu);
    // The press has opened the list's menu, which must not stay open beyond this test.
    juce::PopupMenu::dismissAllActiveMenus();
}

TEST_F(Controls, ARadioGroupWritesOneValueForOneClick)
{
    juce::OwnedArray<ZOR_WaveTypeButton> buttons;
    // The group is declared after the buttons and so is destroyed first, while they still exist.
    ZOR_ParameterGroupControl group(editor, Param::oscWave);
    // The value is set before any button joins, so the third button has to take up its state on
    // being added.
    parameter(Param::oscWave).setRealValue(2.0f);
    for (int index = 0; index < 4; ++index)
    {
        buttons.add(new ZOR_WaveTypeButton(editor, "", kColourSynthGreen, zor::Icon(ArtworkData::wave_saw_svg)));
        show(*buttons[index], {{70 * index, 0, 60, 20}});
        group.addButton(*buttons[index]);
    }
    EXPECT_TRUE(buttons[2]->getToggleState());

    HostLog host(parameter(Param::oscWave));
    mouse.click(*buttons[1]);
    // Button 2 goes off as button 1 comes on. If that change wrote as well, there would be a
    // second "v".
    EXPECT_EQ(host.take(), "v");
    EXPECT_EQ(parameter(Param::oscWave).getRealValue(), 1.0f);
    EXPECT_FALSE(buttons[2]->getToggleState());
}

TEST_F(Controls, SwitchesWriteOnAClickAndFollowWithoutWritingBack)
{
    ZOR_OnOffButton power(editor, Param::legatoOn);
    // Both switches belong to one parameter, so each click on one shows whether the other follows.
    ZOR_ImageParameterButton icon(editor, Param::legatoOn, kColourAccentYellow, zor::Icon(ArtworkData::keys_svg),
                                  "legato", ZOR_ImageParameterButton::Layout::framed);
    show(power, {{0, 0, 20, 20}});
    show(icon, {{50, 0, 80, 20}});
    instrument.set(Param::legatoOn, 0.0f);
    HostLog host(parameter(Param::legatoOn));

    mouse.click(power);
    EXPECT_EQ(valueOf(Param::legatoOn), 1.0f);
    EXPECT_TRUE(icon.getToggleState());
    mouse.click(icon);
    EXPECT_EQ(valueOf(Param::legatoOn), 0.0f);
    EXPECT_FALSE(power.getToggleState());
    // Two clicks, two values: a switch that wrote back while following would add more.
    EXPECT_EQ(host.take(), "vv");
}

class EnvelopeEditor : public Controls
{
protected:
    EnvelopeEditor()
    {
        show(adsr, {{100, 100, 410, 110}}); // a quarter of the width, and the height, are 100 pixels
        for (const auto index : kParams)
            instrument.set(index, 0.5f);
    }

    // The order has to match the values of ZOR_ParameterADSR::Handle, because the tests use a
    // handle as an index into this array.
    static constexpr std::array kParams{Param::ampEnvAttack, Param::ampEnvDecay, Param::ampEnvSustain,
                                        Param::ampEnvRelease};
    ZOR_ParameterADSR adsr{editor,
                           {kParams[0], kParams[1], kParams[2], kParams[3], Module::ampEnvelope, kColourAccentBlue}};
};

TEST_F(EnvelopeEditor, EachHandleWritesItsLastValueBeforeTheGestureEnds)
{
    using enum ZOR_ParameterADSR::Handle;
    // With 100 pixels to the full range and a start at 0.5, 20 to the left give the attack 0.3,
    // while the other three drags run past an end and stop at 1 or 0. The attack ignores its
    // vertical part and the sustain its horizontal one.
    const std::tuple<ZOR_ParameterADSR::Handle, juce::Point<int>, float> drags[] = {
        {attack, {-20, 30}, 0.3f}, {decay, {200, 0}, 1.0f}, {release, {-90, 0}, 0.0f}, {sustain, {9, 90}, 0.0f}};

    for (const auto& [handle, distance, expected] : drags)
    {
        HostLog host(parameter(kParams[handle]));
        // The position is asked for anew each time, since a drag can also move the handles that
        // come after it.
        mouse.drag(adsr, adsr.getHandlePosition(handle).roundToInt(), distance);
        EXPECT_EQ(host.take(), "[v]");
        EXPECT_NEAR(valueOf(kParams[handle]), expected, 0.001f);
    }

    // Sustain and release now lie on one another, and only the release can get away.
    mouse.drag(adsr, adsr.getHandlePosition(sustain).roundToInt(), {40, -40});
    // The 40 pixels to the right make 0.4. Had the sustain been taken, the 40 upwards would have
    // raised it from 0.
    EXPECT_NEAR(valueOf(Param::ampEnvRelease), 0.4f, 0.001f);
    EXPECT_EQ(valueOf(Param::ampEnvSustain), 0.0f);
}

TEST_F(EnvelopeEditor, TheDotRestsOnTheSustainAndLeavesWithTheNote)
{
    // Short times let a single render get past attack and decay, and later past the release. The
    // sustain keeps the fixture's 0.5.
    for (const auto time : {Param::ampEnvAttack, Param::ampEnvDecay, Param::ampEnvRelease})
        instrument.set(time, 0.1f);
    auto& dot = test::findChild<EnvelopeNoteFeedback>(adsr);

    instrument.noteOn(36);
    instrument.render(1.0);
    ASSERT_TRUE(test::pumpUntil([&] { return dot.isVisible(); }));
    // The decay ends at the sustain level, so its handle marks the spot where the dot of a held
    // note rests.
    EXPECT_EQ(dot.getBounds().getCentre(), adsr.getHandlePosition(ZOR_ParameterADSR::decay).roundToInt());

    instrument.noteOff(36);
    instrument.render(1.0);
    EXPECT_TRUE(test::pumpUntil([&] { return !dot.isVisible(); }));
}

TEST_F(Controls, ADisplayIsAskedOnlyWhileItCanBeSeenAndIsNotPaused)
{
    struct Display : juce::Component, zor::LiveDisplay
    {
        // Component comes first among the bases, so it is already constructed when LiveDisplay
        // receives it.
        Display() : LiveDisplay(*this, 1) {}
        // From the fifth call on the answer is false. The wait for more than six calls below shows
        // that this does not end the asking.
        bool refresh() override { return ++refreshes < 5; }
        int refreshes = 0;
    } shown, paused, hidden;

    show(shown);
    show(paused);
    paused.stopAnimation();
    ASSERT_TRUE(test::pumpUntil([&] { return shown.refreshes > 6; }));
    // By now the shown display has been asked at least seven times, so the other two had the same
    // time in which to be asked.
    EXPECT_EQ(paused.refreshes + hidden.refreshes, 0);

    paused.startAnimation();
    EXPECT_TRUE(test::pumpUntil([&] { return paused.refreshes > 0; }));
}
} // namespace
