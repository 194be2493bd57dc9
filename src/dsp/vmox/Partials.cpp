/*
 * Renders four sines from one shared phase. For each stretch of frames, advance first writes the
 * fundamental's phase, bent towards the lock if there is one, and render then derives each partial
 * from it, stores it negated and adds it to the sum at its smoothed level. Phase and mute state
 * carry over between calls, so stretches have to be rendered in order.
 */
#include "dsp/vmox/Partials.h"

#include "dsp/blocks/FastMaths.h"
#include "dsp/blocks/Units.h"

namespace zor
{
namespace
{
/** In turns. */
constexpr std::array<float, Partials::kCount> kOptimisedOffsets{0.0f, 3.0f / 16, 21.0f / 32, 1.0f / 4};
} // namespace

void Partials::restart(double newPhase, bool optimised)
{
    phase = newPhase;
    phaseOptimised = optimised;
    for (size_t k = 0; k < kCount; ++k)
    {
        partials[k].enabled = !optimised || k == 0;
        partials[k].lastSine = optimised ? fastSine(kOptimisedOffsets[k]) : 0.0f;
    }
}

void Partials::jumpTo(const PhaseLock& lock)
{
    phase = wrapTurns(lockedPhase(lock));
    for (auto& partial : partials)
        partial.enabled = true;
}

/** Unless optimised, the fundamental sounds upside down, so it has to run half a turn from the synth. */
double Partials::lockedPhase(const PhaseLock& lock) const
{
    return lock.phase + (phaseOptimised ? 0.0 : 0.5);
}

void Partials::advance(double increment, const std::optional<PhaseLock>& lock, float* phases, int numFrames)
{
    double now = phase;
    if (lock && lock->pull > 0.0)
    {
        // Measures the lead to the nearest equivalent point, at most half a period away: with a
        // period of 0.5, a lead of 0.7 counts as 0.2.
        double lead = std::remainder(phase - lockedPhase(*lock), lock->period);
        const double drift = increment - lock->increment;
        for (int i = 0; i < numFrames; ++i)
        {
            phases[i] = static_cast<float>(now);
            // The correction shrinks with the lead and is bounded by the pull: at 0.006 the
            // frequency bends by at most 0.6 percent.
            const double correction = increment * clampFinite(lead, -lock->pull, lock->pull);
            now += increment - correction;
            lead = (lead + drift) - correction;
        }
    }
    else
    {
        for (int i = 0; i < numFrames; ++i)
            phases[i] = static_cast<float>(now + increment * i);
        now += increment * numFrames;
    }
    // Dropping whole turns is harmless, since every harmonic is a whole multiple and loses whole
    // turns too.
    phase = wrapTurns(now);
}

void Partials::render(const Voicing& voicing, const std::optional<PhaseLock>& lock, const Destination& destination,
                      int begin, int end)
{
    const int numFrames = end - begin;
    if (numFrames == 0)
        return;

    ZOR_AudioBuffer phases, levels;
    advance(voicing.increment, lock, phases.data(), numFrames);

    const bool optimised = voicing.secondMode && phaseOptimised;
    float* const sum = destination.sum + begin;
    std::fill_n(sum, numFrames, 0.0f);

    for (size_t k = 0; k < kCount; ++k)
    {
        Partial& partial = partials[k];
        float* const negated = destination.alone[k] + begin;
        const auto harmonic = static_cast<float>(k + 1);
        const float offset = optimised ? kOptimisedOffsets[k] : 0.0f;
        partial.level.fill(voicing.levels[k], levels.data(), numFrames);

        // Half a turn per frame is the Nyquist limit: at an increment of 0.13 the fourth partial
        // would run at 0.52, so it is silenced.
        if (voicing.secondMode && harmonic * voicing.increment >= 0.5)
        {
            // A shifted partial has to wait for a zero crossing again when it comes back into
            // range.
            partial.enabled = offset == 0.0f;
            std::fill_n(negated, numFrames, 0.0f);
            continue;
        }

        for (int i = 0; i < numFrames; ++i)
            negated[i] = -fastSine(harmonic * phases[i] + offset);
        if (voicing.secondMode)
            partial.muteUntilZeroCrossing(negated, numFrames);

        // The buffer holds minus the sine, so -1 restores it, while +1 leaves the unoptimised
        // fundamental upside down.
        const float sign = k == 0 && !optimised ? 1.0f : -1.0f;
        for (int i = 0; i < numFrames; ++i)
            sum[i] += sign * levels[i] * negated[i];
    }
}

void Partials::Partial::muteUntilZeroCrossing(float* negatedSines, int numFrames)
{
    // Read before the loop, which may zero this entry, and needed because the loop stops early
    // once the partial is enabled.
    const float finalSine = -negatedSines[numFrames - 1];
    for (int i = 0; i < numFrames && !enabled; ++i)
    {
        const float sine = -negatedSines[i];
        // From 0.1 to -0.05 the sign changes, and that frame is already heard.
        enabled = sine == 0.0f || (sine < 0.0f) != (lastSine < 0.0f);
        lastSine = sine;
        if (!enabled)
            negatedSines[i] = 0.0f;
    }
    lastSine = finalSine;
}
} // namespace zor
