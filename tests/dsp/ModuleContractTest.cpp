/*
 * Holds the module types to common promises: their counts of ports and parameters, bounded output,
 * recovery from samples that are not finite, a reset that leaves nothing behind and no allocation
 * while rendering. Each `TEST_P` runs once per row of `kTypes`, on a module fresh from the
 * factory. Parameters are chosen in normalised form and converted through the parameter table's
 * ranges. The closing tests build modules directly, to check how ports sum their cables and how
 * two modules scale their channels.
 */
#include "dsp/ModuleRig.h"
#include "dsp/SpareModules.h"
#include "engine/ModuleFactory.h"
#include "params/ParameterRange.h"
#include "support/AllocationWatch.h"

#include <gtest/gtest.h>

namespace
{
struct Expectation
{
    const char* name;
    ModuleType type;
    int inputs, outputs, parameters;
    std::optional<Module> inVoice; ///< whose rows of the parameter table it takes
};

// The size comes from `kNumModuleTypes`: a row too many does not compile, and a missing one leaves
// a zeroed entry whose name is null, which the test names below cannot use.
constexpr std::array<Expectation, kNumModuleTypes> kTypes{{
    {"KeyboardFollow", ModuleType::keyboardFollow, 0, 5, 9, Module::keyboardFollow},
    {"ADSR", ModuleType::adsr, 1, 2, 6, Module::ampEnvelope},
    {"SineOscillator", ModuleType::sineOscillator, 2, 2, 2, {}},
    {"VMoxOscillator", ModuleType::vmoxOscillator, 4, 4, 6, Module::vmox},
    {"Sampler", ModuleType::sampler, 3, 2, 20, Module::sampler},
    {"AnalogOscillator", ModuleType::analogOscillator, 3, 2, 9, Module::oscillator},
    {"SimpleFilter", ModuleType::simpleFilter, 2, 2, 1, {}},
    {"Eq", ModuleType::eq, 2, 2, 2, Module::samplerEq},
    {"AnalogFilter", ModuleType::analogFilter, 8, 3, 9, Module::filter},
    {"TubeDistortion", ModuleType::tubeDistortion, 3, 3, 12, Module::distortion},
    {"Vca", ModuleType::vca, 3, 2, 1, Module::vca},
    {"Output", ModuleType::output, 2, 0, 1, Module::output},
    {"Sidechain", ModuleType::sidechain, 3, 2, 3, Module::sidechain},
    {"Compressor", ModuleType::compressor, 4, 3, 13, Module::compressor},
    {"Limiter", ModuleType::limiter, 5, 4, 7, Module::limiter},
    {"Mixer", ModuleType::mixer, 10, 8, 8, Module::mixer},
}};

class EveryModule : public testing::TestWithParam<Expectation>
{
protected:
    using Rig = test::ModuleRig<ZOR_Module_DSP>;

    void setParameters(const std::function<float(const ParameterInfo&)>& choose) { setParameters(choose, rig); }
    static void setParameters(const std::function<float(const ParameterInfo&)>& choose, Rig& target)
    {
        // An empty `inVoice` equals no entry's module, so those types keep the values they were
        // built with. `choose` is called once per match, in table order, which keeps a seeded
        // random choice repeatable.
        for (const auto& info : getParameterTable())
            if (info.module == GetParam().inVoice)
            {
                const float value = choose(info);
                target.set(info.paramInModule, createRangeForDisplayType(info).convertFrom0to1(value), value);
            }
    }

    void feedAll(const test::Source& source)
    {
        for (int port = 0; port < rig->getNumInputs(); ++port)
            rig.feed(port, source);
    }

    /** Infinite when any output is not finite. */
    float runAndFindPeak(int numFrames, int subBlock = kMaxSubBlockFrames)
    {
        rig.run(numFrames, 0, subBlock);
        float peak = 0.0f;
        // Infinity survives the later `max`, so one bad output marks the whole run. A module
        // without outputs gives 0.
        for (int port = 0; port < rig->getNumOutputs(); ++port)
            peak = test::isFinite(rig.result(port)) ? std::max(peak, test::peak(rig.result(port))) : INFINITY;
        return peak;
    }

    Rig rig{ZOR_ModuleFactory::createModule(GetParam().type)};
};

INSTANTIATE_TEST_SUITE_P(, EveryModule, testing::ValuesIn(kTypes), [](const auto& row) { return row.param.name; });

TEST_P(EveryModule, ComesFromTheFactoryWithItsPortsAndParameters)
{
    EXPECT_EQ(rig->getNumInputs(), GetParam().inputs);
    EXPECT_EQ(rig->getNumOutputs(), GetParam().outputs);
    EXPECT_EQ(rig->getNumParameters(), GetParam().parameters);
    EXPECT_EQ(rig->getOutputBuffer(GetParam().outputs), nullptr);
    EXPECT_EQ(rig->getOutputBuffer(-1), nullptr);
}

TEST_P(EveryModule, StaysBoundedAtEveryExtremeAndRate)
{
    juce::Random random(1);
    feedAll(test::sine(110.0, 1.0f));
    for (const float rate : {8000.0f, 22050.0f, 40000.0f, 44100.0f, 384000.0f})
        for (int round = 0; round < 12; ++round)
        {
            // Round 0 puts the parameters at 0, round 1 puts them at 1, and later rounds mix the
            // two ends. The module keeps its state from round to round.
            setParameters([&](const auto&)
                          { return round < 2 ? static_cast<float>(round) : static_cast<float>(random.nextInt(2)); });
            rig->configure(rate);
            // Blocks of 7 end in a shorter one, as 4000 = 571 * 7 + 3.
            ASSERT_LT(runAndFindPeak(4000, round % 3 == 0 ? 7 : kMaxSubBlockFrames), 2000.0f)
                << rate << " Hz, round " << round;
        }
}

TEST_P(EveryModule, RecoversFromSamplesThatAreNotFinite)
{
    setParameters([](const auto& info) { return info.displayType == kDisplayOnOff ? 1.0f : info.defaultValue; });
    rig->configure(48000.0f);
    // The 1 at the first frame is the code that starts a note on a gate input; without it a module
    // that waits for a note could stay silent and prove nothing.
    const auto healthy = [](int frame) { return frame == 0 ? 1.0f : test::sine(110.0)(frame); };
    feedAll(healthy);
    const float before = runAndFindPeak(4800);

    for (const float poison : {NAN, INFINITY, -INFINITY})
    {
        feedAll([&](int frame) { return frame % 64 == 0 ? poison : 0.1f; });
        // Ten bad frames reach each input, and the 4800 good ones after them are time to recover
        // that is not measured.
        rig.run(640, 0);
        feedAll(healthy);
        rig.run(4800, 0);

        const float after = runAndFindPeak(4800);
        // An infinite peak would pass the comparison with `before`, so finiteness needs its own
        // check.
        EXPECT_TRUE(std::isfinite(after)) << poison;
        EXPECT_GE(after, 0.25f * before) << poison;
    }
}

TEST_P(EveryModule, IsAfterAResetAsItWasWhenFirstConfigured)
{
    if (GetParam().type == ModuleType::vmoxOscillator)
        GTEST_SKIP() << "its phase runs on, and the amplitude envelope after it starts again from silence";

    Rig fresh{ZOR_ModuleFactory::createModule(GetParam().type)};
    const auto choose = [](const auto& info) { return info.displayType == kDisplayOnOff ? 1.0f : info.defaultValue; };
    setParameters(choose);
    setParameters(choose, fresh);
    rig->configure(48000.0f);
    fresh->configure(48000.0f);

    // Loud and with an offset, which charges whatever holds a past.
    feedAll([](int frame) { return 0.8f + test::sine(110.0, 1.0f)(frame); });
    rig.run(24000, 0);
    rig->reset();

    feedAll(test::sine(110.0));
    for (int port = 0; port < fresh->getNumInputs(); ++port)
        fresh.feed(port, test::sine(110.0));
    rig.run(4800, 0);
    fresh.run(4800, 0);
    // Both rigs count their sources from frame 0 in this run, so any difference, however small, is
    // something that `reset` left behind.
    for (int port = 0; port < rig->getNumOutputs(); ++port)
        EXPECT_EQ(rig.result(port), fresh.result(port)) << "output " << port;
}

TEST_P(EveryModule, RendersAndResetsWithoutAllocating)
{
    const test::AllocationWatch watch;
    // Calls the module directly, because the rig's own `run` grows vectors and would be counted
    // too.
    rig->render(kMaxSubBlockFrames);
    rig->reset();
    EXPECT_EQ(watch.calls(), 0);
}

TEST(ModulePorts, SumTheirCablesEachAtItsOwnGainAndAreSilentWithoutOne)
{
    ZOR_AudioBuffer first, second;
    first.fill(1.0f);
    second.fill(10.0f);

    ZOR_Sidechain passThrough;
    EXPECT_TRUE(passThrough.isUnreached());
    passThrough.connect(0, {first.data(), 0.5f});
    passThrough.connect(0, {second.data(), 2.0f});
    // This module has no port 7, so the cable must leave no trace. Port 0 sums to 1 * 0.5 + 10 * 2
    // = 20.5.
    passThrough.connect(7, {second.data()});
    passThrough.render(16);

    EXPECT_EQ(passThrough.getOutputBuffer(0)[15], 20.5f);
    EXPECT_EQ(passThrough.getOutputBuffer(1)[15], 0.0f);
}

TEST(SpareModules, ScaleTheirChannelsByAControlOrByTheKeysLevel)
{
    test::ModuleRig<ZOR_Vca> vca;
    vca.feed(ZOR_Vca::Input::control, test::constant(0.5f));
    vca.feed(ZOR_Vca::Input::right, test::constant(-0.5f));
    EXPECT_EQ(vca.run(128, ZOR_Vca::Output::right).back(), -0.25f);
    EXPECT_FLOAT_EQ(vca->getDisplayValue(DisplayValue::vcaRight), 0.25f);

    test::ModuleRig<ZOR_Sidechain> sidechain;
    sidechain.set(ZOR_Sidechain::Parameter::on, 1.0f);
    sidechain.feed(ZOR_Sidechain::Input::left, test::constant(2.0f));
    sidechain.feed(ZOR_Sidechain::Input::key, test::constant(1.0f));
    // After 64 frames the key's level has come only to 0.005, so an input of 2 comes out as 0.01.
    EXPECT_FLOAT_EQ(sidechain.run(64, ZOR_Sidechain::Output::left).back(), 2.0f * 0.005f);
}
} // namespace
