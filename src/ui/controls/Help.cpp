/*
 * Turns a Help value into the sentence that belongs to it. The sentences sit in one constant table
 * of pairs, and the lookup walks it from the top until a pair carries the wanted value. Since the
 * value itself is the key, nothing here depends on the numbering of the enum or on the order of
 * the rows. A value without a row yields a single space, so the caller gets a string to show in
 * either case.
 */
#include "ui/controls/Help.h"

#include <algorithm>

namespace
{
// One row of the table. Both members are plain values, so a row can be written as a brace pair and
// the whole table is a compile-time constant, ready before the first lookup even if that comes
// while other static objects are being built.
struct HelpText
{
    // The key, which has to be unique: with two rows for one value the search stops at the upper
    // one, and the text of the lower one is never shown.
    Help tip;
    // Points at a string literal, which lives as long as the program, so a row owns nothing. Keep
    // it to plain ASCII: juce::String reads a bare const char* as ASCII, and a character beyond
    // that, such as a degree sign, would need String::fromUTF8 in the lookup.
    const char* text;
};

// To give a new Help value a text, add a row anywhere. A long text may be split into adjacent
// literals, which are joined with nothing between them, so the space at the break has to stand
// inside the quotes: in the row for decay, "hitting its " and "initial peak" become "hitting its
// initial peak". The two spare rows hold a single space, which is also the result for a value
// without a row, so a caller can't tell the two cases apart.
constexpr HelpText kHelpTexts[] = {
    {Help::compressorRatio, "Controls how much level reduction is applied once the signal passes over the threshold"},
    {Help::compressorGain, "Controls the compressor output level"},
    {Help::compressorRelease,
     "Controls the time it takes to remove the level reduction, once the signal has passed back below the threshold"},
    {Help::compressorSamplerMix, "Controls the amount of sampler signal that is compressed"},
    {Help::compressorSynthMix, "Controls the amount of oscillator signal that is compressed"},
    {Help::compressorSidechain,
     "Sidechains the sampler to the synth engine - set the oscillator mix level to 100% and sampler mix level to 0%"},
    {Help::compressorThreshold, "Sets the level the signal must reach for the compressor to take effect"},
    {Help::distortionSamplerMix, "Controls the amount of sampler signal that is distorted"},
    {Help::distortionSynthMix, "Controls the amount of oscillator signal that is distorted"},
    {Help::filterSamplerMix, "Controls the amount of sampler signal that is filtered"},
    {Help::filterSynthMix, "Controls the amount of oscillator signal that is filtered"},
    {Help::filterKeyFollow, "Controls whether the filter cutoff follows the notes"},
    {Help::distortionGain, "Controls distortion output level"},
    {Help::distortionDrive, "Adds harmonics and limits the sound"},
    {Help::distortionCrunch, "Adds dissonant high frequency harmonics to crunch and brighten the sound"},
    {Help::synthLevel, "Controls the oscillator volume"},
    {Help::samplerLevel, "Controls the sampler volume"},
    {Help::vmoxLevel,
     "Controls the v-mox volume - v-mox goes directly to the output, bypassing the compressor and distortion"},
    {Help::dropSample, "Drag and drop your sample here - Quarvo will detect the pitch and place it on the correct key"},
    {Help::rootNote, "Moves the sample to this note on your keyboard"},
    {Help::detectedNote, "Quarvo has detected that this is the note of the imported sample"},
    {Help::detectedOctave, "Quarvo has detected that this is the note of the imported sample"},
    {Help::rootOctave, "Move the sample to this octave on your keyboard"},
    {Help::spare1, " "},
    {Help::spare2, " "},
    {Help::samplerKeyFollow, "Controls if the sample pitch is fixed, or follows the notes played"},
    {Help::loop, "Controls if sample looping mode is on"},
    {Help::loopSnap,
     "Controls if the loop points snap to silent moments in the audio sample, to avoid clicks and pops"},
    {Help::loopDirection, "Controls the direction the loop plays back inside the loop"},
    {Help::bandInaudible, "Frequencies below 30Hz can't be heard on most speakers"},
    {Help::bandSub, "This area contains the sub bass - these low frequencies are felt more than they are heard"},
    {Help::bandBass, "This area contains the bass - this area affects how fat or thin a sound is"},
    {Help::bandHarmonics, "This area is out of the bass range - but can help your bass sound cut through the mix"},
    {Help::attack, "Controls the amount of time it takes for the signal to reach its peak level"},
    {Help::decay, "Controls the amount of time it takes for the signal to drop to the sustain level, after hitting its "
                  "initial peak"},
    {Help::sustain, "Controls the level that the signal remains at until the note is released, after the attack and "
                    "decay portions have expired"},
    {Help::release,
     "Controls the amount of time it takes for the signal to return to 0, after the note has been released"},
    {Help::envelopeAmount, "Controls how strongly the envelope is applied to the signal"},
    {Help::oscillatorOctave, "Controls the octave tuning of the oscillator"},
    {Help::oscillatorTune, "Controls the semitone tuning of the oscillator"},
    {Help::glideTime,
     "Controls the amount of time it takes for the pitch to transition from the last played note to the current note"},
    {Help::waveSine, "Sets the oscillator to a sine wave"},
    {Help::waveSaw, "Sets the oscillator to a saw wave"},
    {Help::waveSquare, "Sets the oscillator to a square wave"},
    {Help::waveTriangle, "Sets the oscillator to a triangle wave"},
    {Help::filterCutoff, "Controls the filter cutoff amount"},
    {Help::filterResonance, "Controls filter resonance amount"},
    {Help::filterType, "Controls the filter type"},
    {Help::filterResponse, "Horizontal drag controls filter cutoff, vertical drag controls filter resonance"},
    {Help::distortionLowCut, "Controls the amount of low frequencies that are removed from the distorted signal"},
    {Help::distortionHighCut, "Controls the amount of high frequencies that are removed from the distorted signal"},
    {Help::vmoxLows, "Controls the level of the sub bass octave"},
    {Help::vmoxHarmonics,
     "Horizontal drag controls the weighting of harmonic overtones, vertical drag controls their level"},
    {Help::sampleStart, "Controls the position in the sample where playback begins"},
    {Help::sampleEnd, "Controls the position in the sample where playback ends"},
    {Help::sampleFadeIn, "Controls the amount of time it takes for the sample level to fade in"},
    {Help::sampleFadeOut, "Controls the amount of time it takes for the sample level to fade out"},
    {Help::loopStart, "The loop start marker - for a clean loop without clicks, try matching a \"+\" start marker to a "
                      "\"+\" end marker or vice-versa"},
    {Help::loopEnd, "The loop end marker - for a clean loop without clicks, try matching a \"+\" end marker to a \"+\" "
                    "start marker or vice-versa"},
    {Help::loopCrossfade, "Controls the amount of cross fade used at the beginning and end of the loop, to smooth out "
                          "the loop and remove any clicks"},
    {Help::samplerLowCut, "Controls the amount of low frequencies that are removed from the sample"},
    {Help::samplerHighCut, "Controls the amount of high frequencies that are removed from the sample"},
    {Help::outputLevel, "Controls the output level"},
    {Help::levelReadout, "Shows the peak and current output volume in dBs - click to reset"},
    {Help::limiterThreshold, "Maximizes your bass"},
    {Help::masterLevel, "Controls the level of the master output"},
    {Help::samplerImpact, "Maximise the sample"},
    {Help::stereoWidth, "Widens the sound while leaving the bass in mono"},
    {Help::glide, "Glide settings for slide notes, mod wheel etc"},
    {Help::samplerDelay, "Delays the sample start. Use this for \"Delayed 808\" technique"},
    {Help::samplerTune, "Tunes the sample"},
    {Help::muteSynth, "Mute Synth"},
    {Help::muteSampler, "Mute Sampler"},
    {Help::muteVmox, "Mute v-Mox"},
    {Help::recordIdle, "Record a sample of the note you play, which you can drag out of Quarvo."},
    {Help::recordWaiting, "Play any midi note and recording with start."},
    {Help::recordRunning, "Recording in progress, when the note finishes your audio file will appear here."},
    {Help::recordDone, "Drag and drop this file to your desktop, DAW channel or another plug-in."},
    {Help::recordDiscard, "Clear the recorded sample file"},
    {Help::globalTune, "Ajust the global tuning in semitones"},
    {Help::stretch, "Stretch your 808"},
    {Help::stretchLength, "Stretch out your 808"},
    {Help::stretchBody, "Drag to set where the attack ends and the body starts. Double-click for auto"},
    {Help::settings, "Opens Quarvo's settings"},
    {Help::vmoxGlide, "Toggles if V-Mox's pitch glides with the synth oscillators"},
    {Help::vmoxSecondMode, "V-Mox v2: every note starts the same way and V-Mox locks its phase to the synth"},
};
} // namespace

// Builds a new juce::String on each call, so the caller may keep or change the result without
// touching the table. No state is kept between calls.
juce::String zor::getHelpText(Help tip)
{
    // The projection &HelpText::tip makes the search compare the wanted value with the key of a
    // row instead of the whole row. For compressorGain the first row, compressorRatio, doesn't
    // match and the second does, so `found` points at the second.
    const auto* found = std::ranges::find(kHelpTexts, tip, &HelpText::tip);
    // Without a match `found` is one past the last row and must not be read, so the test comes
    // before the access to the text. Help::none has no row and takes this path. The single space
    // it gives is not an empty string: isEmpty() on the result is false.
    return found != std::end(kHelpTexts) ? found->text : " ";
}
