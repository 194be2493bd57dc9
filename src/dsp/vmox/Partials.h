#pragma once

#include "dsp/models/Smoother.h"
#include "dsp/vmox/PhaseLock.h"

#include <array>

namespace zor
{
/** The v-mox's fundamental and harmonics 2 to 4, all driven by one phase. */
class Partials
{
public:
    static constexpr size_t kCount = 4;

    struct Voicing
    {
        std::array<float, kCount> levels;
        double increment; ///< turns of the fundamental in each frame
        bool secondMode;
    };

    /** Where a sub-block goes: the sum, and each partial alone, negated and at full scale. */
    struct Destination
    {
        float* sum;
        std::array<float*, kCount> alone;
    };

    /** The level of partial `index` as it glides. */
    Smoother& getLevel(size_t index) { return partials[index].level; }

    /** `optimised` shifts the harmonics against the fundamental for a lower peak at the same loudness. Each of them
        then waits for its first zero crossing, so as not to click. */
    void restart(double newPhase, bool optimised);
    void setPhase(double newPhase) { phase = newPhase; }
    void jumpTo(const PhaseLock& lock);

    /** Renders the frames from `begin` up to `end`. A lock is followed only from the start of a sub-block. */
    void render(const Voicing& voicing, const std::optional<PhaseLock>& lock, const Destination& destination, int begin,
                int end);

private:
    struct Partial
    {
        Smoother level{0.005};
        bool enabled = true;
        float lastSine = 0.0f;

        void muteUntilZeroCrossing(float* negatedSines, int numFrames);
    };

    double lockedPhase(const PhaseLock& lock) const;
    void advance(double increment, const std::optional<PhaseLock>& lock, float* phases, int numFrames);

    std::array<Partial, kCount> partials;
    double phase = 0.0; ///< in turns
    bool phaseOptimised = false;
};
} // namespace zor
