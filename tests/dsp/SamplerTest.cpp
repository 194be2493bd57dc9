/*
 * Plays generated and recorded samples through the sampler and judges the sound by its length,
 * pitch, level and smoothness. `sampleOf` turns raw audio into an analysed sample, and the fixture
 * holds a sampler whose pitch and gate inputs are plain buffers. `play` optionally starts a note,
 * renders on and appends to `heard`, so successive calls form one continuous recording and a
 * parameter set between them changes under the sounding note. Tests for clicks compare the largest
 * step or bend with what the sound has by itself.
 */
#include "dsp/Sampler.h"

#include "analysis/Notes.h"
#include "analysis/RoughPitch.h"
#include "dsp/blocks/Units.h"
#include "library/Sample.h"
#include "support/Signals.h"

#include <gtest/gtest.h>

namespace
{
using Parameter = ZOR_Sampler::Parameter;
constexpr int kRate = 48000;
// Note 33 is 55 Hz, the pitch of the fixture's sine and of `makeBass`.
constexpr int kRoot = 33;

std::shared_ptr<ZOR_Sample> sampleOf(juce::AudioBuffer<float> audio, double rate = kRate)
{
    // Keeps the audio and appends cleared guard frames, which the sample is handed as part of its
    // buffer.
    audio.setSize(1, audio.getNumSamples() + ZOR_Sample::kGuardFrames, true, true);
    auto sample = std::make_shared<ZOR_Sample>(std::move(audio), rate);
    sample->setDescriptor({.midiNote = juce::String(kRoot)});
    // The root is set before the analyses are built, the same order as for the recordings further
    // down.
    sample->setRootNote(kRoot);
    sample->buildShiftedAnalyses();
    return sample;
}

double soundingSeconds(test::Signal signal)
{
    // Searches from the back, so a silence inside the signal does not shorten the result. A signal
    // that is silent throughout gives 0.
    const auto last = std::find_if(signal.rbegin(), signal.rend(), [](float x) { return std::abs(x) > 1e-4f; });
    return static_cast<double>(signal.rend() - last) / kRate;
}

test::Signal between(test::Signal signal, double from, double to)
{
    // Nothing is clamped here, so the stretch asked for must lie inside the signal.
    return signal.subspan(static_cast<size_t>(from * kRate), static_cast<size_t>((to - from) * kRate));
}

/** One second of a 55 Hz bass with its overtones. */
juce::AudioBuffer<float> makeBass()
{
    juce::AudioBuffer<float> bass(1, kRate);
    for (int frame = 0; frame < kRate; ++frame)
    {
        double sum = 0.0;
        for (int harmonic = 1; harmonic <= 16; ++harmonic)
            sum += std::sin(juce::MathConstants<double>::twoPi * 55.0 * harmonic * frame / kRate) / harmonic;
        bass.setSample(0, frame, 0.25f * static_cast<float>(sum));
    }
    return bass;
}

/** The module alone, with one second of a 55 Hz sine at half level. */
class Sampler : public testing::Test
{
protected:
    Sampler()
    {
        sampler.connect(0, {pitch.data()});
        sampler.connect(1, {gate.data()});
        sampler.configure(kRate);
        // Full values for the markers, the decay and key follow. Of the two set to 0.5 below, the
        // pitch parameter is then at its centre, which transposes by nothing; 1 is a semitone up.
        for (const auto full : {Parameter::end, Parameter::loopEnd, Parameter::decay, Parameter::keyFollow})
            set(full, 1.0f);
        set(Parameter::pitch, 0.5f);
        set(Parameter::stretchSplit, 0.5f);
        sampler.setSample(sampleOf(test::makeSine(55.0, 1.0)));
    }

    // Passes one number as both the plain and the normalised value, so parameters here are given
    // from 0 to 1.
    void set(Parameter parameter, float value) { sampler.setParameter(static_cast<int>(parameter), value, value); }

    /** Starts `note`, if one is given, and appends to `heard`. */
    test::Signal play(double seconds, std::optional<int> note = {}, int subBlock = kMaxSubBlockFrames)
    {
        // An index, because `heard` may move as it grows. For the same reason the returned span
        // holds only until a later `play` appends; a caller that needs the sound for longer has to
        // copy it.
        const size_t start = heard.size();
        if (note)
        {
            pitch.fill(zor::pitchOfNote(*note));
            gate[0] = zor::gateCode(zor::Gate::start);
        }
        // Renders whole sub-blocks, so a time that is no multiple of one runs a little over. The
        // start code is cleared after the first sub-block, or each one would start the note again.
        for (int done = 0; done < seconds * kRate; done += subBlock, gate[0] = 0.0f)
        {
            sampler.render(subBlock);
            heard.insert(heard.end(), sampler.getOutputBuffer(1), sampler.getOutputBuffer(1) + subBlock);
        }
        return test::Signal(heard).subspan(start);
    }

    /** The steepest that the sine itself ever is, and a little more. */
    static constexpr float kSmoothStep = 0.0045f;

    // The sampler is connected to these buffers by pointer, so they are declared before it and
    // outlive it.
    ZOR_AudioBuffer pitch{}, gate{};
    ZOR_Sampler sampler;
    std::vector<float> heard;
};
} // namespace

TEST_F(Sampler, TransposesByNoteRootFineTuneAndFileRate)
{
    const auto sample = sampleOf(test::makeSine(55.0, 2.0, 24000.0), 24000.0);
    sampler.setSample(sample);
    const auto hertzOfNote = [&](int note) { return test::frequencyOf(play(0.25, note)); };

    EXPECT_NEAR(hertzOfNote(kRoot + 12), 110.0, 0.1);
    set(Parameter::pitch, 1.0f);
    // The pitch parameter at 1 adds a semitone, so 11 above the root sounds 12 above it.
    EXPECT_NEAR(hertzOfNote(kRoot + 11), 110.0, 0.1);

    set(Parameter::pitch, 0.5f);
    set(Parameter::keyFollow, 0.0f);
    EXPECT_NEAR(hertzOfNote(70), 55.0, 0.1);
    // With key follow off the played note no longer counts, but the root does: moving it up twelve
    // semitones takes 55 Hz to 110.
    sample->setRootNote(kRoot + 12);
    EXPECT_NEAR(hertzOfNote(70), 110.0, 0.1);
    // A file at 24000 is normally read at half speed for an output at 48000. The legacy setting
    // leaves that out, and 110 Hz becomes 220.
    sampler.setLegacySampleRate(true);
    EXPECT_NEAR(hertzOfNote(70), 220.0, 0.1);
}

TEST_F(Sampler, PlaysBetweenItsMarkersWithItsFades)
{
    juce::AudioBuffer<float> ramp(1, kRate);
    // Each frame's value is its own position in seconds, so the output tells where the reader is.
    // At 0.05 s it is at 0.25 + 0.05 = 0.3, and with the attack half way the result is 0.15.
    std::ranges::generate_n(ramp.getWritePointer(0), kRate, [i = 0.0f]() mutable { return i++ / kRate; });
    sampler.setSample(sampleOf(ramp));
    set(Parameter::start, 0.25f);
    set(Parameter::end, 0.75f);
    set(Parameter::attack, 0.2f);
    set(Parameter::decay, 0.5f);

    const auto note = play(1.0, kRoot);
    EXPECT_NEAR(soundingSeconds(note), 0.5, 0.001);
    for (const auto& [seconds, gain] : {std::pair{0.05, 0.5}, {0.2, 1.0}, {0.4, 0.5}})
        EXPECT_NEAR(note[static_cast<size_t>(seconds * kRate)], (0.25 + seconds) * gain, 0.01) << seconds;
}

TEST_F(Sampler, LoopsSeamlesslyAtAnyPitchStartCrossfadeAndBlockSize)
{
    // Looped over thirteen and three quarter cycles.
    set(Parameter::loopOn, 1.0f);
    set(Parameter::loopStart, 0.2f);
    set(Parameter::loopEnd, 0.45f);

    // From the moment a sample is assigned, and then as the amount changes under it.
    set(Parameter::crossFadeAmount, 0.3f);
    sampler.setSample(sampleOf(makeBass()));

    constexpr double kSettled = 0.05;
    for (const auto& [note, start] :
         {std::pair{kRoot, 0.0f}, {kRoot - 5, 0.013f}, {kRoot + 7, 0.0f}, {kRoot + 19, 0.1f}})
    {
        set(Parameter::start, start);
        set(Parameter::loopOn, 0.0f);
        // The same note without its loop sets the scale, since a higher note bends more by itself.
        // At 19 semitones up the reader is about three times as fast, so 0.2 s covers 0.6 s and
        // stays inside the sample.
        const float own = test::largestBend(play(0.2, note).subspan(kSettled * kRate));
        set(Parameter::loopOn, 1.0f);

        for (const float amount : {0.3f, 0.0f, 0.05f, 1.0f})
            for (const int subBlock : {kMaxSubBlockFrames, 7})
            {
                SCOPED_TRACE(testing::Message() << "note " << note << ", start " << start << ", crossfade " << amount
                                                << ", blocks of " << subBlock);
                set(Parameter::crossFadeAmount, amount);
                const auto looped = play(2.0, note, subBlock);
                const float bend = test::largestBend(looped.subspan(kSettled * kRate));
                if (amount > 0.0f)
                    EXPECT_LT(bend, 2.0f * own);
                else
                    EXPECT_GT(bend, 10.0f * own) << "without a crossfade the loop jumps";
                // Without a loop, even the lowest of these notes would end after about 1.3 s.
                EXPECT_GT(soundingSeconds(looped), 1.99);
            }
    }
}

TEST_F(Sampler, ASampleThatRunsOutAsTheVoiceFadesEndsUnderTheFade)
{
    juce::AudioBuffer<float> level(1, kRate);
    level.getWritePointer(0)[0] = 0.0f;
    std::fill_n(level.getWritePointer(0) + 1, kRate - 1, 0.5f);
    sampler.setSample(sampleOf(level));
    set(Parameter::end, 0.1f);

    // The fade takes 480 frames, and the sample ends 320 frames into it.
    constexpr int kFadeFrames = 480;
    // Stops 320 frames before the end marker: 4800 - 320 = 4480. As `play` renders whole
    // sub-blocks, this is exact only while 4480 is a multiple of their size.
    play((0.1 * kRate - 320) / kRate, kRoot);
    sampler.fadeOut(kFadeFrames);
    const auto fading = play(0.02);
    const auto last = std::find_if(fading.rbegin(), fading.rend(), [](float x) { return x != 0.0f; });
    // Has to come before the next line, where a silent signal would make the unsigned index wrap
    // around.
    ASSERT_NE(last, fading.rend());
    const auto lastFrame = static_cast<size_t>(fading.rend() - last) - 1;
    EXPECT_NEAR(lastFrame, 320, 2);
    // The fade alone shapes the level up to the sample's last frame, where 0.5 * 160 / 480 = 0.167
    // is left.
    for (size_t frame = 0; frame <= lastFrame; ++frame)
        ASSERT_NEAR(fading[frame], 0.5f * static_cast<float>(kFadeFrames - frame) / kFadeFrames, 1e-3f) << frame;
}

TEST_F(Sampler, ALoopThatEndsOnAnEarlyEndMarkerGoesOn)
{
    set(Parameter::loopOn, 1.0f);
    set(Parameter::end, 0.05f);
    set(Parameter::loopEnd, 0.05f);
    // A semitone up, the reader advances by about 1.06 frames and can pass the shared marker
    // without landing on it. The loop must still win over the end.
    EXPECT_GT(soundingSeconds(play(2.0, kRoot + 1)), 1.99);
}

TEST_F(Sampler, ARetriggerCarriesOnTheOldNoteForAMoment)
{
    const auto stepAtRetrigger = [&]
    {
        // 0.25 s is 13.75 cycles, where the sine is near -0.5. A new note starts at 0, so a plain
        // restart steps by almost half.
        const float last = play(0.25, kRoot).back();
        return std::abs(play(0.1, kRoot).front() - last);
    };
    EXPECT_GT(stepAtRetrigger(), 0.4f);

    set(Parameter::crossFadeRetrigger, 1.0f);
    EXPECT_LT(stepAtRetrigger(), kSmoothStep);

    // Lets the sounding note run out, so that nothing is left to carry on into the next.
    play(1.0);
    EXPECT_EQ(play(0.1, kRoot).front(), 0.0f) << "a fresh note starts on the sample's own frames";
}

TEST_F(Sampler, StretchChangesTheLengthAndNotThePitch)
{
    set(Parameter::stretchOn, 1.0f);
    const auto& analysis = *sampler.getSample()->getCycleAnalysis();
    const double onset = analysis.boundary(analysis.cyclesBefore) / kRate;
    const double body = analysis.boundary(analysis.numCycles()) / kRate - onset;

    for (int step = 0; step < 7; ++step)
    {
        set(Parameter::stretchLength, static_cast<float>(step) / 7.0f);
        // Step 3 is the natural length, and each step doubles the body, from an eighth at 0 to
        // eight times at 6. The onset keeps its length. The note is played an octave up, which
        // must not shorten it.
        const double expected = onset + body * std::exp2(step - 3);
        const auto note = play(expected + 0.1, kRoot + 12);
        EXPECT_NEAR(soundingSeconds(note), expected, 0.01) << step;
        EXPECT_NEAR(test::frequencyOf(between(note, onset + 0.02, 0.9 * expected)), 110.0, 0.5) << step;
    }
}

TEST_F(Sampler, AStretchedNoteIsRetriggeredMovedAndSwitchedOffWithoutAClick)
{
    set(Parameter::stretchOn, 1.0f);
    set(Parameter::stretchLength, 1.0f);
    play(0.31, kRoot);
    play(0.31, kRoot);
    set(Parameter::stretchSplit, 0.6f);
    play(0.31);
    set(Parameter::stretchOn, 0.0f);
    // Shows that the note goes on unstretched; a sampler fallen silent could pass the check for
    // clicks as well.
    EXPECT_GT(test::rms(play(0.31)), 0.3f);
    // Looks at everything heard since the first note, so the joins between the calls are included.
    EXPECT_LT(test::largestStep(heard), 2 * kSmoothStep);
}

TEST_F(Sampler, StretchSwitchedOnUnderAHeldNoteTakesOverWithoutAStep)
{
    sampler.setSample(sampleOf(makeBass()));
    set(Parameter::stretchLength, 5.0f / 7.0f);
    set(Parameter::loopStart, 0.2f);
    set(Parameter::loopEnd, 0.45f);
    constexpr double kAround = 0.04;
    constexpr int kNote = kRoot + 5; // where the onset plays at another speed than the note

    // At moments spread over the onset, the body and the loop, and again soon after a switch off.
    for (const auto& [looped, amount] : {std::pair{false, 0.0f}, {true, 0.3f}, {true, 1.0f}})
    {
        set(Parameter::loopOn, looped ? 1.0f : 0.0f);
        set(Parameter::crossFadeAmount, amount);
        const auto ownBend = [&](float stretched)
        {
            set(Parameter::stretchOn, stretched);
            return test::largestBend(play(0.9, kNote).subspan(0.05 * kRate));
        };
        // The stretched and the plain note bend differently, and a switch passes from one to the
        // other, so the larger of the two sets the scale.
        const float own = std::max(ownBend(0.0f), ownBend(1.0f));

        // Steps of 0.0257 s are about 1.9 cycles of the note, so the moments meet it at shifting
        // phases. The shortest lead-in, 0.08 - 0.028 - 0.04 = 0.012 s, stays above zero.
        for (double moment = 0.08; moment < 0.7; moment += 0.0257)
            for (const double offFor : {0.0, 0.004, 0.015, 0.028})
            {
                SCOPED_TRACE(testing::Message() << "loop " << looped << ", crossfade " << amount << ", on at " << moment
                                                << " s, off for " << offFor << " s before");
                set(Parameter::stretchOn, offFor > 0.0 ? 1.0f : 0.0f);
                // With an `offFor` of 0 the note begins unstretched and `play(offFor)` renders
                // nothing. Otherwise it begins stretched, is switched off for that long and then
                // on again.
                play(moment - offFor - kAround, kNote);
                const size_t from = heard.size();
                play(kAround);
                set(Parameter::stretchOn, 0.0f);
                play(offFor);
                set(Parameter::stretchOn, 1.0f);
                play(kAround);
                ASSERT_GT(test::rms(test::Signal(heard).last(0.01 * kRate)), 0.05f) << "the note goes on";
                EXPECT_LT(test::largestBend(test::Signal(heard).subspan(from)), 3.0f * own);
            }
    }
}

TEST_F(Sampler, TheLoopsCrossfadeNeverReachesAStretchedNoteAndComesBackAfterIt)
{
    // Four times as long: the cycles of the loop, with its crossfade at the end, are read on the way.
    set(Parameter::stretchLength, 5.0f / 7.0f);
    set(Parameter::loopStart, 0.2f);
    set(Parameter::loopEnd, 0.45f);
    // Four times a sample of one second is less than this, so a stretched note has ended before
    // the next one starts.
    constexpr double kLongerThanAnyNote = 5.0;
    const auto note = [&](bool stretched, bool looped)
    {
        set(Parameter::stretchOn, stretched ? 1.0f : 0.0f);
        set(Parameter::loopOn, looped ? 1.0f : 0.0f);
        const auto played = play(stretched ? kLongerThanAnyNote : 1.0, kRoot);
        // Returns a copy, since the span would not survive the next `play`.
        return std::vector<float>(played.begin(), played.end());
    };

    const auto unlooped = note(true, false);
    ASSERT_GT(soundingSeconds(unlooped), 3.0);
    for (const float amount : {0.05f, 0.3f, 1.0f})
    {
        SCOPED_TRACE(testing::Message() << "crossfade " << amount);
        set(Parameter::crossFadeAmount, amount);
        // Recorded before the stretch, as the reference for the crossfade that has to come back
        // after it.
        const auto loopedBefore = note(false, true);
        EXPECT_EQ(test::largestDifference(note(true, true), unlooped), 0.0f);
        EXPECT_EQ(test::largestDifference(note(false, true), loopedBefore), 0.0f)
            << "the crossfade is back after the stretch";
    }

    // Switched off under a note while the reader is among the crossfade's frames, the stretch fades out as it would
    // have sounded.
    for (const float amount : {0.3f, 1.0f})
    {
        set(Parameter::crossFadeAmount, amount);
        set(Parameter::loopOn, 1.0f);
        set(Parameter::stretchOn, 1.0f);
        play(1.6, kRoot);
        set(Parameter::stretchOn, 0.0f);
        EXPECT_LT(test::largestStep(play(0.05)), 2 * kSmoothStep) << "crossfade " << amount;
    }
}

TEST_F(Sampler, RealRecordingsGetTheirPitchAndHoldLevelForEver)
{
    set(Parameter::stretchOn, 1.0f);
    set(Parameter::stretchLength, 1.0f);

    for (const auto& [name, isSteady] : {std::pair{"bass_hard_c.flac", true},
                                         {"bass_thick_c.flac", true},
                                         {"bass_voxy_c.flac", false},
                                         {"bass_dnb_f.flac", false}})
    {
        SCOPED_TRACE(name);
        const auto file = test::realRecording(name);
        const auto sample = ZOR_Sample::createFromFile(file);
        const auto record = zor::analyseNewSample(file, sample->getChannel(0), sample->sampleRate);
        const int root = record.midiNote.getIntValue();
        // The last letter of each file's name is its pitch class. The octave is not checked.
        EXPECT_EQ(file.getFileNameWithoutExtension().getLastCharacters(1), zor::pitchClassName(root));

        sample->setRootFrequency(record.detectedPitch);
        sample->buildShiftedAnalyses();
        sampler.setSample(sample);
        ASSERT_EQ(sample->getCycleAnalysis()->isValid(), isSteady)
            << static_cast<int>(sample->getCycleAnalysis()->status);
        // Without a valid analysis there are no cycles to stretch by, and the note has to sound as
        // it is instead of falling silent.
        if (!isSteady)
        {
            EXPECT_GT(test::rms(play(0.5, root)), 0.01f) << "it plays unstretched";
            continue;
        }

        // Passes over the first 8 s and keeps twelve whole seconds, each of which must be within
        // 12 percent of the level of them all.
        const auto hold = between(play(20.0, root), 8.0, 20.0);

        for (int second = 0; second < 12; ++second)
            EXPECT_NEAR(test::rms(between(hold, second, second + 1)) / test::rms(hold), 1.0f, 0.12f);
        EXPECT_LT(test::largestStep(hold), 1.2f * test::largestStep(sample->getChannel(0)));
    }
}

TEST_F(Sampler, RealRecordingsAreStretchedWithoutChangingTheirPitch)
{
    set(Parameter::stretchOn, 1.0f);
    set(Parameter::keyFollow, 0.0f);

    for (const auto* name : {"bass_thick_c.flac", "bass_woodsy_c.flac", "bd_boom.flac"})
    {
        const auto sample = ZOR_Sample::createFromFile(test::realRecording(name));
        sample->setRootNote(zor::kUnpitchedNote);
        sample->buildShiftedAnalyses();
        const auto& analysis = *sample->getCycleAnalysis();
        ASSERT_TRUE(analysis.isValid()) << name;
        const double onset = analysis.boundary(analysis.cyclesBefore) / sample->sampleRate;
        const double body = analysis.boundary(analysis.numCycles()) / sample->sampleRate - onset;

        for (int step = 0; step <= 7; ++step)
        {
            SCOPED_TRACE(name + (" at length " + std::to_string(step)));
            sampler.setSample(sample);
            set(Parameter::stretchLength, static_cast<float>(step) / 7.0f);
            const double expected = onset + body * std::exp2(step - 3);
            const auto note = play(expected + 0.1, kRoot);

            // The last step holds without end, so its note must still sound when the 0.1 s beyond
            // `expected` are over.
            const bool isEndless = step == 7;
            EXPECT_NEAR(soundingSeconds(note), isEndless ? expected + 0.1 : expected, 0.005);
            // A failed estimate counts as 0 Hz and so fails the next check, whose 2 percent is
            // about a third of a semitone.
            const auto hertz = zor::estimateRoughPitch(between(note, onset, expected), kRate).value_or(0.0);
            EXPECT_NEAR(hertz / analysis.fundamental, 1.0, 0.02) << "the recordings themselves drift that much";
        }
    }
}

TEST_F(Sampler, StaysInsideAnySampleWhateverTheParameters)
{
    juce::Random random(7);
    // From a single frame up to 0.3 s, the last with a file rate of 8000. A new one is assigned
    // every 100 rounds, so each comes round ten times.
    const std::array samples{sampleOf(test::makeSine(55.0, 1.0 / kRate)), sampleOf(test::makeSine(55.0, 0.01)),
                             sampleOf(test::makeSine(200.0, 0.1)),
                             sampleOf(test::makeSine(100.0, 0.3, 8000.0), 8000.0)};

    for (int round = 0; round < 4000; ++round)
    {
        if (round % 100 == 0)
            sampler.setSample(samples[static_cast<size_t>(round / 100) % samples.size()]);
        // Doubling and shifting the draw puts about a quarter of the values at exactly 0 and a
        // quarter at exactly 1: 0.2 becomes -0.1 and then 0, 0.9 becomes 1.3 and then 1.
        for (int change = 0; change < 3; ++change)
            set(static_cast<Parameter>(random.nextInt(sampler.getNumParameters())),
                std::clamp(2.0f * random.nextFloat() - 0.5f, 0.0f, 1.0f));

        heard.clear();
        // About one round in three starts a note. In the others the old one plays on under the
        // changed parameters, or under a newly assigned sample.
        const auto signal = play(0.01, random.nextInt(3) == 0 ? std::optional(random.nextInt(133)) : std::nullopt);
        ASSERT_TRUE(test::isFinite(signal));
        ASSERT_LT(test::peak(signal), 2.0f);
    }
}
