/*
 * Drives the envelope with a gate signal and checks its timing, levels, retriggering and sampler
 * variant. State carries over from one press() or letGo() to the next, so the order of calls in a
 * test tells the story of a note.
 */
#include "dsp/ADSR.h"
#include "dsp/ModuleRig.h"

#include <gtest/gtest.h>

namespace
{
using Output = ZOR_ADSR::Output;
using Parameter = ZOR_ADSR::Parameter;

class Envelope : public testing::Test
{
protected:
    Envelope()
    {
        envelope.set(Parameter::attack, 0.1f);
        envelope.set(Parameter::decay, 0.1f);
        envelope.set(Parameter::sustain, 0.5f);
        envelope.set(Parameter::release, 0.1f);
        envelope.set(Parameter::level, 0.8f);
        envelope->configure(48000.0f);
    }

    test::Samples gate(float first, float rest, int numFrames)
    {
        // The first frame carries the event and the rest the state that follows: 1 then 2 for a
        // press, 3 then 0 for a release.
        envelope.feed(0, [=](int frame) { return frame == 0 ? first : rest; });
        return envelope.run(numFrames, Output::envelope);
    }

    test::Samples press(int numFrames) { return gate(1, 2, numFrames); }
    test::Samples letGo(int numFrames) { return gate(3, 0, numFrames); }
    EnvelopeStage stage() { return static_cast<EnvelopeStage>(envelope->getDisplayValue(DisplayValue::envelopeStage)); }

    test::ModuleRig<ZOR_ADSR> envelope;
};

TEST_F(Envelope, RunsThroughItsStagesOnTimeAndEndsInExactSilence)
{
    const auto held = press(12000);
    // An attack of 0.1 s peaks at frame 4800; the sustain is then 0.5 of the level 0.8, which is
    // 0.4.
    EXPECT_NEAR(std::ranges::max_element(held) - held.begin(), 4800, 2);
    EXPECT_FLOAT_EQ(test::peak(held), 0.8f);
    EXPECT_FLOAT_EQ(held.back(), 0.4f);
    EXPECT_EQ(stage(), EnvelopeStage::sustain);
    EXPECT_TRUE(std::equal(held.begin(), held.end() - 239, envelope.result(Output::delayed).begin() + 239));

    envelope.set(Parameter::sustain, 1.0f);
    const auto raised = gate(2, 2, 12000);
    EXPECT_LT(test::largestStep(raised), 0.001f);
    EXPECT_FLOAT_EQ(raised.back(), 0.8f);

    // The release takes 4800 frames, so 4700 are just short of its end and the 200 below go past
    // it.
    EXPECT_GT(letGo(4700).back(), 0.0f);
    EXPECT_EQ(stage(), EnvelopeStage::release);
    EXPECT_EQ(gate(0, 0, 200).back(), 0.0f);
    EXPECT_FALSE(envelope->isRunning());
}

TEST_F(Envelope, ARetriggerGoesOnFromItsLevelUnlessItResetsToZero)
{
    press(12000);
    const float level = letGo(500).back();
    EXPECT_EQ(press(64).front(), level);

    envelope.set(Parameter::zeroReset, 1.0f);
    EXPECT_EQ(press(64).front(), 0.0f);
}

TEST_F(Envelope, TheSamplerVariantHasNoAttackAndRemembersWhereANoteFoundIt)
{
    envelope->makeSamplerVariant();
    press(12000);
    // With a delay of 239 frames, index 240 is the note's second frame, already at full level.
    EXPECT_FLOAT_EQ(envelope.result(Output::delayed)[240], 0.8f);

    press(64);
    // The press found the envelope at its sustain of 0.4, and the last factor halves that to 0.2.
    EXPECT_FLOAT_EQ(envelope->getNoteStartLevel(), 0.5f * 0.8f * 0.5f);
}
} // namespace
