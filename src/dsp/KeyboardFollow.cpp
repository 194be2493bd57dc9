/*
 * Turns key presses and releases into gate, sampler gate, pitch and note signals. noteOn() and
 * noteOff() render nothing: they update the held keys, set up a glide and queue offsets, which
 * process() uses up in the next sub-blocks. The sampler gate must be rendered before the gate,
 * since renderGate() writes its release mark into both. renderPitch() leaves lastPitch behind,
 * from which the next glide sets out.
 */
#include "dsp/KeyboardFollow.h"

#include "dsp/blocks/Units.h"

#include <utility>

using zor::Gate;
using zor::gateCode;

namespace
{
constexpr int kRetriggerOnFallBack = 1;
constexpr int kLatestRetriggerOffset = 30;

// Glide lengths in beats, in rising order, so a higher setting never glides faster.
constexpr std::array kGlideBeats{1.0f / 24, 1.0f / 16, 1.0f / 12, 3.0f / 32, 1.0f / 8, 1.0f / 6, 3.0f / 16, 1.0f / 4,
                                 1.0f / 3,  3.0f / 8,  1.0f / 2,  2.0f / 3,  3.0f / 4, 1.0f,     4.0f / 3,  3.0f / 2,
                                 2.0f,      3.0f,      4.0f,      8.0f,      16.0f,    32.0f};
} // namespace

ZOR_KeyboardFollow::ZOR_KeyboardFollow() : ZOR_Module_DSP(Input::count, Output::count, Parameter::count)
{
    // Room for one entry per note, so that push_back() need not allocate on the audio thread.
    heldNotes.reserve(zor::kHighestShiftedNote + 1);
    smoothFrom(
        0.0, smoothedBend, [this] { return bendTarget(); }, Parameter::bend);
}

void ZOR_KeyboardFollow::noteOn(int note, int sampleOffset)
{
    // One note-off ends every press of a key, so only the latest needs keeping, and the list never outgrows its room.
    std::erase(heldNotes, note);
    heldNotes.push_back(note);

    currentNote = note;
    // With the gate closed the glide starts at its own target, so the pitch is right at once.
    glideTo(note, gateOn ? lastPitch : zor::pitchOfNote(note));

    // A legato press under an open gate only moves the pitch. If a release is already queued the
    // note is ending, so the press starts a new one.
    if (gateOn && isLegato() && !releaseOffset)
    {
        startOffset.reset();
        return;
    }

    startOffset = sampleOffset;
    // Keeps to the rule renderGate() counts on, that only a retrigger queues both a release and a
    // start.
    releaseOffset.reset();
    scheduleSamplerStart(sampleOffset);
}

void ZOR_KeyboardFollow::noteOff(int note, int sampleOffset)
{
    std::erase(heldNotes, note);

    if (heldNotes.empty())
    {
        currentNote = note;
        startOffset.reset();
        releaseOffset = sampleOffset;
        // A sampler start still waiting out its delay gets no start mark.
        samplerGatePending = false;
        return;
    }

    // Falls back to the latest key still down: with 60, 64 and 67 held, letting go of 67 glides to
    // 64.
    glideTo(heldNotes.back(), lastPitch);

    if (!isLegato() && static_cast<int>(plain(Parameter::retriggerMode)) == kRetriggerOnFallBack)
    {
        currentNote = heldNotes.back();
        // The start follows one frame after the release, so both marks are written. A release at
        // 10 starts again at 11; one at 50 is moved to 30 and starts at 31.
        releaseOffset = std::min(sampleOffset, kLatestRetriggerOffset);
        startOffset = *releaseOffset + 1;
        scheduleSamplerStart(sampleOffset + 1);
    }
}

void ZOR_KeyboardFollow::releaseHeldNotes(ReleaseOrder order)
{
    // Each call takes a note off the list, so the loop ends. The last one queues the release and
    // cancels any start queued by those before it.
    while (!heldNotes.empty())
        noteOff(order == ReleaseOrder::oldestFirst ? heldNotes.front() : heldNotes.back(), 0);
}

void ZOR_KeyboardFollow::glideTo(int note, float fromPitch)
{
    glideStart = fromPitch;
    glideTarget = zor::pitchOfNote(note);
    glideProgress = 0.0;
}

void ZOR_KeyboardFollow::scheduleSamplerStart(int sampleOffset)
{
    samplerGatePending = true;
    // The delay is in seconds and may span many sub-blocks: 0.5 s at 48000 Hz and offset 10 give
    // frame 24010.
    samplerGateTime = sampleOffset + static_cast<std::int64_t>(plain(Parameter::triggerDelayTime) * getSampleRate());
}

float ZOR_KeyboardFollow::glideSeconds() const
{
    constexpr auto kDivisions = static_cast<float>(kGlideBeats.size());
    // A setting of 0.5 picks entry 11, 2/3 of a beat, which is a third of a second at 120 bpm. The
    // clamp keeps a setting of 1 on the last entry.
    const auto division = static_cast<size_t>(std::clamp(getGlideSetting() * kDivisions, 0.0f, kDivisions - 1.0f));
    const float bpm = useOwnTempo ? plain(Parameter::bpm) : hostTempo;
    return kGlideBeats[division] * 60.0f / bpm;
}

void ZOR_KeyboardFollow::resetState()
{
    samplerGateTime = 0;
}

void ZOR_KeyboardFollow::process(int numFrames)
{
    renderSamplerGate(numFrames);
    renderGate(numFrames);
    renderPitch(numFrames);
    std::fill_n(output(Output::note), numFrames, static_cast<float>(currentNote));

    shownNote.store(gateOn ? currentNote : kNoNote, std::memory_order_relaxed);
    shownGlidePosition.store(glideState.progress, std::memory_order_relaxed);
}

void ZOR_KeyboardFollow::renderSamplerGate(int numFrames)
{
    float* const gate = output(Output::samplerGate);
    // Time 10 leaves frames 0 to 10 idle, and the start mark then replaces frame 10. A time
    // already past leaves none, so the whole gate is held.
    const auto idleFrames = static_cast<int>(std::clamp<std::int64_t>(samplerGateTime + 1, 0, numFrames));
    std::fill(gate, gate + idleFrames, gateCode(Gate::idle));
    std::fill(gate + idleFrames, gate + numFrames, gateCode(Gate::held));

    if (samplerGatePending && samplerGateTime < numFrames)
    {
        gate[std::max(0, idleFrames - 1)] = gateCode(Gate::start);
        samplerGatePending = false;
    }
    // Rebases the time on the next sub-block: 100 becomes 36 after 64 frames.
    samplerGateTime -= numFrames;
}

void ZOR_KeyboardFollow::renderGate(int numFrames)
{
    float* const gate = output(Output::gate);
    const auto holdFrom = [&](int frame)
    { std::fill(gate + frame, gate + numFrames, gateCode(gateOn ? Gate::held : Gate::idle)); };

    // An event past the end of a short sub-block happens at the start of the next.
    const auto takeIfDue = [numFrames](std::optional<int>& offset) -> std::optional<int>
    {
        if (!offset || *offset < numFrames)
            return std::exchange(offset, std::nullopt);
        offset = 0;
        return std::nullopt;
    };

    holdFrom(0);

    // Only a retrigger schedules both, and its release comes first.
    if (const auto frame = takeIfDue(releaseOffset))
    {
        // gateOn must change before holdFrom(), which reads it, and the mark must come after, or
        // the fill would cover it. With a release at 10 and a start at 11, frames 0 to 9 are held,
        // then come the two marks, then held again.
        gateOn = false;
        holdFrom(*frame);
        gate[*frame] = output(Output::samplerGate)[*frame] = gateCode(Gate::release);
    }
    if (const auto frame = takeIfDue(startOffset))
    {
        gateOn = true;
        holdFrom(*frame);
        gate[*frame] = gateCode(Gate::start);
    }
}

void ZOR_KeyboardFollow::renderGlide(float* pitch, int numFrames)
{
    if (glideProgress >= 1.0)
    {
        std::fill_n(pitch, numFrames, glideTarget);
        return;
    }

    // Worked out afresh in each sub-block, so a new tempo or setting changes the speed of a
    // running glide but not its position. The minimum makes the shortest glide one frame.
    const double step = 1.0 / std::max(1.0f, glideSeconds() * getSampleRate());
    const float curve = plain(Parameter::curve);
    float position = 0.0f;
    for (int i = 0; i < numFrames; ++i)
    {
        position = zor::glideShape(static_cast<float>(std::min(1.0, glideProgress + step * (i + 1))), curve);
        pitch[i] = glideStart + (glideTarget - glideStart) * position;
    }

    glideProgress += step * numFrames;
    // A finished glide reports the exact target instead of the last computed frame.
    glideState = {glideProgress >= 1.0 ? glideTarget : pitch[numFrames - 1], glideTarget, position};
}

double ZOR_KeyboardFollow::bendTarget() const
{
    // A range of 2 semitones and a bend value of -0.5 give -1 semitone, expressed in pitch units.
    return plain(Parameter::bend) * bendValue / zor::kSemitonesPerPitchUnit;
}

void ZOR_KeyboardFollow::renderPitch(int numFrames)
{
    ZOR_AudioBuffer glide{}, bend{};
    renderGlide(glide.data(), numFrames);
    smoothedBend.fill(bendTarget(), bend.data(), numFrames);
    // Tuning stays out, as it is added to each frame below and a glide starting from here would
    // count it twice.
    lastPitch = glide[numFrames - 1] + bend[numFrames - 1];

    float* const pitch = output(Output::pitch);
    const float tuning = plain(Parameter::globalTune) / zor::kSemitonesPerPitchUnit;
    for (int i = 0; i < numFrames; ++i)
        pitch[i] = tuning + (glide[i] + bend[i]);
}
