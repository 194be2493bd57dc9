/*
 * Plays keys at given frames of a sub-block and reads back what the module puts out, with its gate
 * codes spelled as digits. In those strings 0 is a closed gate, 1 a note's first frame, 2 a held
 * note and 3 the frame that closes it ahead of a retrigger. Pitch counts from note 60 in units of
 * 48 semitones, so 72 reads 0.25 and 36 reads -0.5. Held keys carry over from one `run` to the
 * next.
 */
#include "dsp/KeyboardFollow.h"

#include "dsp/ModuleRig.h"

#include <gtest/gtest.h>

namespace
{
using Output = ZOR_KeyboardFollow::Output;
using Parameter = ZOR_KeyboardFollow::Parameter;

class KeyboardFollow : public testing::Test
{
protected:
    KeyboardFollow()
    {
        keys.set(Parameter::curve, 0.5f);
        keys->configure(48000.0f);
    }

    static std::string digits(const test::Samples& codes)
    {
        std::string text;
        for (const float code : codes)
            text += static_cast<char>('0' + code);
        return text;
    }

    /** One sub-block of gate codes. */
    std::string gate(int numFrames = 6) { return digits(keys.run(numFrames, Output::gate)); }

    test::ModuleRig<ZOR_KeyboardFollow> keys;
};

TEST_F(KeyboardFollow, OpensAndClosesTheGateAtTheKeysFrames)
{
    keys->noteOn(72, 2);
    EXPECT_EQ(gate(), "001222");
    EXPECT_EQ(keys.result(Output::pitch)[0], 0.25f);
    EXPECT_EQ(keys->getSoundingNote(), 72);

    keys->noteOff(72, 3);
    EXPECT_EQ(gate(), "222300");
    EXPECT_FALSE(keys->isActive());
    EXPECT_EQ(keys->getSoundingNote(), ZOR_KeyboardFollow::kNoNote);
}

TEST_F(KeyboardFollow, ASecondKeyAndItsReleaseFollowLegatoAndTheRetriggerMode)
{
    struct Case
    {
        float legato, retrigger;
        const char *onPress, *onRelease;
    };
    // With the retrigger mode on, a release at frame 2 closes the gate there and opens it again at
    // frame 3. Legato outranks the mode, as the first case shows.
    for (const auto& [legato, retrigger, onPress, onRelease] :
         {Case{1, 1, "222222", "222222"}, Case{0, 0, "212222", "222222"}, Case{0, 1, "212222", "223122"}})
    {
        keys.set(Parameter::legatoOn, legato);
        keys.set(Parameter::retriggerMode, retrigger);
        keys->noteOn(36, 0);
        gate();

        keys->noteOn(48, 1);
        EXPECT_EQ(gate(), onPress);
        EXPECT_EQ(keys.run(2000, Output::pitch).back(), -0.25f);

        keys->noteOff(48, 2);
        EXPECT_EQ(gate(), onRelease);
        EXPECT_EQ(keys.run(2000, Output::pitch).back(), -0.5f);

        // Lifts the last key, so that the next case starts with none held.
        keys->noteOff(36, 0);
        gate();
    }
}

TEST_F(KeyboardFollow, ARetriggerPastTheEndOfAShortSubBlockStartsInTheNext)
{
    keys.set(Parameter::retriggerMode, 1.0f);
    keys->noteOn(36, 0);
    keys->noteOn(48, 0);
    gate(4);
    keys->noteOff(48, 3);
    // The close falls on the last frame, so the start has to wait for frame 0 of the next
    // sub-block.
    EXPECT_EQ(gate(4), "2223");
    EXPECT_EQ(gate(4), "1222");
}

TEST_F(KeyboardFollow, StartsTheSamplerAfterTheTriggerDelay)
{
    keys.set(Parameter::triggerDelayTime, 0.125f);
    keys->noteOn(36, 10);
    // The delay of 0.125 s is 6000 frames, counted from the key's frame 10 across sub-blocks.
    EXPECT_EQ(digits(keys.run(6013, Output::samplerGate)), std::string(6010, '0') + "122");
}

TEST_F(KeyboardFollow, GlidesForItsShareOfABeatAlongTheCurve)
{
    keys.set(Parameter::legatoOn, 1.0f);
    keys.set(Parameter::glide, 13.5f / 22); // one beat
    keys.set(Parameter::bpm, 60.0f);
    keys->setUseOwnTempo(true);

    for (const auto& [curve, halfWay] : {std::pair{0.0f, 0.125f}, {0.5f, 0.5f}, {1.0f, 0.875f}})
    {
        keys.set(Parameter::curve, curve);
        keys->noteOn(60, 0);
        // One beat at 60 bpm is 48000 frames, enough for the pitch to come back to 0 from the
        // previous round's 1 before the measured glide.
        keys.run(48000, Output::pitch);
        keys->noteOn(108, 0);

        const auto pitch = keys.run(48000, Output::pitch);
        EXPECT_NEAR(pitch[23999], halfWay, 1e-4) << curve;
        EXPECT_FLOAT_EQ(pitch.back(), 1.0f);
    }
}

TEST_F(KeyboardFollow, AddsTheTuningAtOnceAndTheBendSmoothly)
{
    keys.set(Parameter::globalTune, 12.0f);
    keys.set(Parameter::bend, 24.0f);
    keys->noteOn(60, 0);
    keys->setBendValue(-1.0f);

    const auto pitch = keys.run(4800, Output::pitch);
    // The tuning's 0.25 is there on the first frame, while the bend of -24 semitones, or -0.5, has
    // come 0.005 of its way: 0.2475.
    EXPECT_NEAR(pitch.front(), 0.25f - 0.5f * 0.005f, 1e-6);
    EXPECT_FLOAT_EQ(pitch.back(), -0.25f);
}
} // namespace
