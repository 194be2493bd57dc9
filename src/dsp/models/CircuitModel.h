#pragma once

#include "dsp/models/Circuit.h"
#include "dsp/models/SincResampler.h"
#include "dsp/models/Smoother.h"

namespace zor
{
/** What the three circuits share: smoothed controls, sleep on silence, the conversion to kCircuitRate and back, and
    a fade-in at the first use. Audio thread.

    A `Stage` has `kControlSpeeds`, one for each of its controls; `setControls`; `reset`, which takes its signal back
    to rest and keeps its controls; and `process`, for frames at kCircuitRate. One that also works at the device's
    rate has `prepare` and `finish`. */
template <typename Stage>
class CircuitModel
{
public:
    static constexpr size_t kNumControls = Stage::kControlSpeeds.size();
    using Controls = std::array<double, kNumControls>;

    Stage& getStage() { return stage; }

    /** The smoothed value of each control. One that is put at its target from outside holds from the next frame. */
    Smoother& getControl(size_t index) { return controls[index]; }

    /** Allocates. The circuit keeps its state. */
    void prepare(int sampleRate, int largestBlock)
    {
        const int largestCircuitBlock = largestBlock * kCircuitRate / sampleRate + 1;
        circuitFrames.resize(static_cast<size_t>(largestCircuitBlock));
        up.prepare(sampleRate, kCircuitRate, largestBlock);
        down.prepare(kCircuitRate, sampleRate, largestCircuitBlock);

        fadeStep = 1.0 / (kFadeSeconds * sampleRate);
        for (size_t k = 0; k < kNumControls; ++k)
            controls[k].setShare(Stage::kControlSpeeds[k] / sampleRate);

        if constexpr (kFinishes)
            stage.prepare(sampleRate, largestBlock);
    }

    /** Back to rest, as at the first use: a circuit's capacitors hold their charge for seconds, and what it last
        played would come back as a thump once it plays again. The fade-in runs again. The controls are left to their
        owner. Does not allocate. */
    void reset()
    {
        stage.reset();
        up.reset();
        down.reset();
        values = {};
        controlCountdown = 0;
        lastPeak = {};
        fade = 0.0;
    }

    /** `input` must be finite. */
    void process(const Controls& targets, std::span<const Stereo> input, std::span<Stereo> output)
    {
        const Stereo inputPeak = peakOf(input);
        const auto awake = (inputPeak > kSleepLevel) | (lastPeak > kSleepLevel);

        for (size_t done = 0; done < input.size();)
        {
            const size_t count = advanceControls(targets, input.size() - done);
            if (awake[0] || awake[1])
                run(input.subspan(done, count), output.subspan(done, count));
            done += count;
        }

        // The channels run together, so one that sleeps beside a waking one is only muted.
        for (Stereo& frame : output)
        {
            frame = awake ? frame * fade : Stereo{};
            fade = std::min(1.0, fade + fadeStep);
        }
        lastPeak = inputPeak + peakOf(output);
    }

private:
    static constexpr bool kFinishes = requires { &Stage::finish; };
    static constexpr size_t kFramesPerControlStep = 4;
    static constexpr double kSleepLevel = 1e-12;
    static constexpr double kFadeSeconds = 0.05;

    static Stereo peakOf(std::span<const Stereo> frames)
    {
        Stereo peak{};
        for (const Stereo frame : frames)
            peak = larger(magnitude(frame), peak);
        return peak;
    }

    /** Returns for how many of the coming frames the controls now hold. */
    size_t advanceControls(const Controls& targets, size_t framesLeft)
    {
        // Only a control put at its target from outside arrives between two steps.
        if (values != targets && arrived(targets))
        {
            values = targets;
            stage.setControls(values);
        }

        // Settled controls cost nothing, but their steps keep the beat, so that controls which move again move as
        // they would have however the frames came in.
        if (values == targets)
        {
            controlCountdown =
                (controlCountdown + kFramesPerControlStep - framesLeft % kFramesPerControlStep) % kFramesPerControlStep;
            return framesLeft;
        }

        if (controlCountdown == 0)
        {
            for (size_t k = 0; k < kNumControls; ++k)
                values[k] = controls[k].next(targets[k]);
            stage.setControls(values);
            controlCountdown = kFramesPerControlStep;
        }

        const size_t count = std::min(controlCountdown, framesLeft);
        controlCountdown -= count;
        return count;
    }

    bool arrived(const Controls& targets) const
    {
        for (size_t k = 0; k < kNumControls; ++k)
            if (!controls[k].isAt(targets[k]))
                return false;
        return true;
    }

    void run(std::span<const Stereo> input, std::span<Stereo> output)
    {
        const auto frames = std::span(circuitFrames).first(static_cast<size_t>(up.resample(input, circuitFrames)));
        stage.process(frames);

        // Going up rounds the count of frames upwards, so there are always enough to fill the output.
        down.resample(frames, output);
        if constexpr (kFinishes)
            stage.finish(input, output);
    }

    Stage stage;
    ZOR_SincResampler up, down;
    std::vector<Stereo> circuitFrames;

    std::array<Smoother, kNumControls> controls;
    Controls values{};
    size_t controlCountdown = 0;

    Stereo lastPeak{};
    double fade = 0.0, fadeStep = 0.0;
};
} // namespace zor
