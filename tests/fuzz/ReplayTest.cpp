/*
 * Runs each fuzz target without libFuzzer, on its own seeds, on halves of them and on the files
 * kept in the fixture folder of its name.
 */
#include "fuzz/Targets.h"

#include <gtest/gtest.h>

namespace
{
using OutsideInput = testing::TestWithParam<fuzz::TargetKind>;

TEST_P(OutsideInput, GoodInputIsTakenAndWhatOnceDidHarmDoesNone)
{
    const auto target = GetParam().create();
    const auto seeds = target->makeSeeds();
    // Only the last seed has to be accepted, so the order in makeSeeds matters. The other runs
    // pass unless they crash or break a promise.
    EXPECT_TRUE(target->run(seeds.back())) << "or the fuzzer would never get past the front door";

    for (const auto& seed : seeds)
    {
        target->run(seed);
        target->run(juce::MemoryBlock(seed.getData(), seed.getSize() / 2));
    }

    for (const auto& file :
         juce::File(QUARVO_FUZZ_FIXTURES).getChildFile(GetParam().name).findChildFiles(juce::File::findFiles, false))
    {
        juce::MemoryBlock input;
        ASSERT_TRUE(file.loadFileAsData(input));
        std::cout << "replaying " << file.getFileName() << std::endl;
        target->run(input);
    }
}

INSTANTIATE_TEST_SUITE_P(Fuzz, OutsideInput, testing::ValuesIn(fuzz::targetKinds().begin(), fuzz::targetKinds().end()),
                         [](const auto& instance) { return instance.param.name; });
} // namespace
