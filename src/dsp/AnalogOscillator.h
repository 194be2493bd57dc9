#pragma once

#include "dsp/Module.h"
#include "dsp/blocks/BandLimitedEdges.h"
#include "dsp/blocks/PhaseHold.h"

/** The synth's oscillator: a sine, or a band-limited triangle, saw or square. Each shape keeps its own phase. A shape
    chosen while it plays crosses over from the last within a few milliseconds; one chosen during a rest holds from
    the next note's first frame. */
class ZOR_AnalogOscillator final : public ZOR_Module_DSP
{
public:
    enum class Input
    {
        modulation,
        pitch,
        gate,
        count
    };
    enum class Output
    {
        left,
        right,
        count
    };
    enum class Parameter
    {
        pitch,
        octave,
        volume,
        waveType,
        bypass,
        subOn,
        subLevel,
        glide,
        phaseResetOn,
        count
    };

    enum class Shape
    {
        sine,
        triangle,
        saw,
        square
    };

    /** Where the oscillator stood at the end of its last sub-block, for the v-mox to lock to. */
    struct Position
    {
        double phase = 0.0; ///< in turns, of the fundamental as a sine
        double hertz = 0.0;
        double unmodulatedHertz = 0.0;
    };

    ZOR_AnalogOscillator() : ZOR_Module_DSP(Input::count, Output::count, Parameter::count) {}

    void setPhaseHold(const zor::PhaseHold& hold) { phaseHold = hold; }

    /** Follows the pitch envelope in every frame, not just at the start of each sub-block. */
    void setPerSampleModulation(bool on) { perSampleModulation = on; }

    const Position& getPosition() const { return position; }

private:
    struct Generator
    {
        double phase; ///< in turns
        float smoothed = 0.0f;
        zor::BandLimitedEdges edges{};

        template <typename OnEdge>
        void advance(double increment, OnEdge onEdge);
        float smooth(float sample, float share) { return smoothed = smoothed * (1.0f - share) + sample * share; }
    };

    using Increments = std::array<double, kMaxSubBlockFrames>;

    void prepare() override;
    void resetState() override { sinePhase = 0.0; }
    void process(int numFrames) override;
    void quieten() override;

    Shape chosenShape() const;
    double unmodulatedHertz() const;
    void computeIncrements(Shape shape, Increments& increments, int numFrames);

    // Each returns the phase to publish. At `resetFrame`, when it lies in the sub-block, the shape starts afresh.
    double renderShape(Shape shape, float* out, const Increments& increments, int resetFrame, int numFrames);
    double renderSine(float* out, const Increments& increments, int resetFrame, int numFrames);
    double renderTriangle(float* out, const Increments& increments, int resetFrame, int numFrames);
    double renderSaw(float* out, const Increments& increments, int resetFrame, int numFrames);
    double renderSquare(float* out, const Increments& increments, int resetFrame, int numFrames);
    void crossFade(float* out, const Increments& increments, int resetFrame, int numFrames);

    static constexpr double kTriangleStartPhase = 0.25;
    static constexpr double kSawStartPhase = 0.5;

    double sinePhase = 0.0;
    Generator triangle{kTriangleStartPhase}, saw{kSawStartPhase}, square{0.0};
    double squareWithoutDc = 0.0;

    Shape heardShape = Shape::sine;
    Shape fadingShape = Shape::sine; ///< the one crossed over from
    int crossFadeFrames = 1;
    int crossFadeDone = 1;

    zor::PhaseHold phaseHold;
    bool perSampleModulation = false;
    Position position;
};
