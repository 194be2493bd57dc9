/*
 * Checks the parameter table and the path of a value through a live instrument: from a normalised
 * 0 to 1 number to its real value, its text and its listeners. Most tests build a
 * test::Instrument, set values by Param index and read them back through the same index. The last
 * test covers the one group of parameters here whose values limit each other, the four sampler
 * positions.
 */
#include "params/ParameterBinding.h"
#include "support/Instrument.h"
#include "support/Sandbox.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

namespace
{
TEST(ParameterTable, IdsAreDistinctAndFollowTheirIndices)
{
    std::set<juce::String> ids;
    for (const auto& row : getParameterTable())
        ids.insert(row.id);
    // The set counts distinct ids, so a row that repeats an id adds nothing. Adding a parameter
    // changes this number, and the next one too if the parameter is automatable.
    EXPECT_EQ(ids.size(), 139U);
    EXPECT_EQ(std::ranges::count(getParameterTable(), true, &ParameterInfo::automatable), 81);

    EXPECT_EQ(getParameterInfo(Param::outputLevel).id, "Out_out_0_Output1_level");
    EXPECT_EQ(getParameterInfo(Param::filterCutoff).longName, "Analog Filter 1 : CUTOFF");
    EXPECT_EQ(getParameterInfo(Param::samplerStretchSplit).id, "Synth_voice_0_Sampler1_stretch_split");
    EXPECT_EQ(getParameterInfo(Param::samplerStretchSplit).paramInModule, 19);
}

TEST(ParameterText, ValuesReadInTheirUnits)
{
    // Each expected string is the value, a bar and the unit, so a unit of one space and an empty
    // unit are told apart. Some rows show the scale: a tune of 0.6 is (0.6 - 0.5) * 48 = 4.8
    // semitones, and a velocity level of 0.25 is (2 * 0.25 - 1) * 100 = -50 %.
    const std::tuple<Param, float, const char*> cases[] = {{Param::outputLevel, 0.5f, "-5.0|dB"},
                                                           {Param::outputLevel, 0.78f, "0.0|dB"},
                                                           {Param::outputLevel, 1.0f, "+ 3.0|dB"},
                                                           {Param::samplerLimiterThreshold, 0.5f, "50|%"},
                                                           {Param::velocityLevel, 0.25f, "-50|%"},
                                                           {Param::bpm, 0.59799f, "120| "},
                                                           {Param::ampEnvAttack, 0.0f, "1.0|ms"},
                                                           {Param::ampEnvAttack, 0.5f, "199|ms"},
                                                           {Param::ampEnvAttack, 1.0f, "2.0|s"},
                                                           {Param::filterCutoff, 0.0f, "6|Hz"},
                                                           {Param::filterCutoff, 0.5f, "1.99|kHz"},
                                                           {Param::filterCutoff, 1.0f, "20.0|kHz"},
                                                           {Param::globalTune, 0.6f, "4.8|st"},
                                                           {Param::globalTune, 0.5f, "0.0|st"},
                                                           {Param::bendRange, 0.5f, "25|st"},
                                                           {Param::oscWave, 1.0f, "Square| "},
                                                           {Param::distortionType, 0.7f, "Grunge| "},
                                                           {Param::samplerStretchLength, 3.0f / 7.0f, "Orig|"},
                                                           {Param::samplerStretchSplit, 0.5f, "auto|"},
                                                           {Param::samplerStretchSplit, 0.75f, "+16|"},
                                                           {Param::compressorAttack, 1.0f, "100|ms"},
                                                           {Param::compressorRelease, 1.0f, "500|ms"},
                                                           {Param::compressorThreshold, 0.0f, "-60|dB"},
                                                           {Param::samplerLoopOn, 1.0f, "|"}};

    test::Instrument instrument;
    for (const auto& [index, value, expected] : cases)
    {
        instrument.set(index, value);
        const auto text = instrument.parameter(index).getValueText();
        EXPECT_EQ(text.value + "|" + text.unit, expected) << getParameterInfo(index).id;
    }
}

TEST(ParameterRange, RealValuesConvertBackAndForth)
{
    test::Instrument instrument;
    for (const auto& row : getParameterTable())
        for (const float normalised : {0.0f, 0.3f, 0.5f, 0.9f, 1.0f})
        {
            const auto& parameter = instrument.parameter(row.index);
            // The round trip starts from the real value, because a stepped parameter can give one
            // real value for several normalised ones and could not return the number that was put
            // in. The tolerance grows with the value: 0.001 near zero, about 20 at 20000.
            const float real = parameter.convertFrom0to1(normalised);
            EXPECT_NEAR(parameter.convertFrom0to1(parameter.convertTo0to1(real)), real,
                        1.0e-3f * (1.0f + std::abs(real)))
                << row.id;
        }

    EXPECT_EQ(instrument.parameter(Param::glide).convertFrom0to1(0.5f), 4.0f);
    // The real value is not what the text shows: at 0.5 this threshold is -5 here, while its text
    // in the test above reads 50 %.
    EXPECT_NEAR(instrument.parameter(Param::samplerLimiterThreshold).convertFrom0to1(0.0f), 3.0f, 1.0e-4f);
    EXPECT_NEAR(instrument.parameter(Param::samplerLimiterThreshold).convertFrom0to1(0.5f), -5.0f, 1.0e-4f);
}

TEST(Parameter, OutsideValuesAreClampedAndNonNumbersIgnored)
{
    test::Instrument instrument;
    for (const auto index : {Param::oscWave, Param::samplerEnd})
    {
        // 7.0 is clamped to 1.0. The two values after it must change nothing; a clamped minus
        // infinity would leave 0.0.
        instrument.set(index, 7.0f);
        instrument.set(index, std::numeric_limits<float>::quiet_NaN());
        instrument.set(index, -std::numeric_limits<float>::infinity());
        EXPECT_EQ(instrument.parameter(index).getValue(), 1.0f);
    }
}

TEST(Parameter, ChangesFromAnotherThreadReachListenersOnceOnTheMessageThread)
{
    test::Instrument instrument;
    std::vector<float> heard;
    // The binding must stay a named variable, since it carries the callback for as long as the
    // changes are being made.
    const zor::ParameterBinding binding(instrument.processor->getParameterManager(), Param::filterResonance,
                                        [&](auto value) { heard.push_back(value.real); });

    std::thread([&] { instrument.set(Param::filterResonance, 0.5f), instrument.set(Param::filterResonance, 0.7f); })
        .join();
    // Both changes are finished once the thread has been joined, but nothing is heard until the
    // message queue runs. The pump then delivers one call with the latest value, 0.7 as 70, and
    // the 0.5 before it is never heard.
    EXPECT_TRUE(heard.empty());
    test::pumpMessages();
    // A change made on the message thread itself reaches the listener before set returns, so no
    // second pump is needed.
    instrument.set(Param::filterResonance, 0.1f);

    EXPECT_EQ(heard, (std::vector{70.0f, 10.0f}));
}

TEST(SamplerPositions, StayInOrderUnlessAPresetSetsThemTogether)
{
    test::Instrument instrument;
    const auto& manager = instrument.processor->getParameterManager();
    const auto positions = [&]
    {
        std::vector<float> values;
        for (const auto index :
             {Param::samplerStart, Param::samplerLoopStart, Param::samplerLoopEnd, Param::samplerEnd})
            values.push_back(instrument.parameter(index).getValue());
        return values;
    };

    instrument.set(Param::samplerLoopOn, 0.0f);
    instrument.set(Param::samplerEnd, 0.6f);
    instrument.set(Param::samplerStart, 0.8f);
    // With the loop off only start and end limit each other: start asks for 0.8 and stops at the
    // end, 0.6, while the loop points keep 0.0 and 1.0 outside that span.
    EXPECT_EQ(positions(), (std::vector{0.6f, 0.0f, 1.0f, 0.6f}));

    instrument.set(Param::samplerStart, 0.2f);
    instrument.set(Param::samplerLoopOn, 1.0f);
    // Switching the loop on pulls its points inside the played part: 0.0 rises to the start at 0.2
    // and 1.0 falls to the end at 0.6.
    EXPECT_EQ(positions(), (std::vector{0.2f, 0.2f, 0.6f, 0.6f}));

    instrument.set(Param::samplerLoopStart, 0.3f);
    instrument.set(Param::samplerStart, 0.5f);
    instrument.set(Param::samplerLoopEnd, 0.1f);
    // The value being set gives way, not its neighbour: start asks for 0.5 and stops at the loop
    // start, 0.3, and the loop end asks for 0.1 and stops there as well.
    EXPECT_EQ(positions(), (std::vector{0.3f, 0.3f, 0.3f, 0.6f}));

    // Set one by one, a loop start of 0.7 would be held at the loop end, 0.3. Deferred values wait
    // until applyPendingValues and are applied as a group, so only their final order matters.
    for (const auto& [name, value] : {std::pair{"loop_start", 0.7f}, {"loop_end", 0.8f}, {"end", 0.9f}})
        manager.setParameterValueById(juce::String("Synth_voice_0_Sampler1_") + name, Pairs::defer, value);
    EXPECT_EQ(positions(), (std::vector{0.3f, 0.3f, 0.3f, 0.6f}));
    manager.applyPendingValues();
    // The start was not among the deferred values and comes out at 0.0, not at its earlier 0.3.
    EXPECT_EQ(positions(), (std::vector{0.0f, 0.7f, 0.8f, 0.9f}));
}
} // namespace
