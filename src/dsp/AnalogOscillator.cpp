/*
 * Renders one of four shapes into the left output and copies it to the right. process() picks the
 * shape, looks for a note start to reset at, turns pitch and modulation into one phase increment
 * per frame and passes these to the shape's render method, which returns the phase to publish. The
 * edged shapes step a Generator through advance(), whose reported edges become band-limited
 * corrections before the low-pass. While a change of shape is under way, crossFade() renders the
 * old shape from the same increments and blends it into the finished output, so both shapes'
 * states move on.
 */
#include "dsp/AnalogOscillator.h"

#include "dsp/blocks/FastMaths.h"
#include "dsp/blocks/Measure.h"
#include "dsp/blocks/Units.h"

namespace
{
/** Note 60 in each of the octaves -4 to 2. */
constexpr std::array kOctaveHertz{16.35, 32.7, 65.41, 130.81, 261.63, 523.2511, 1046.502};
// Subtracting this from the octave setting gives the table index: -4 reads 16.35 Hz and 0 reads
// 261.63 Hz.
constexpr float kLowestOctave = -4.0f;

/** The reach of the pitch envelope. */
constexpr float kModulationOctaves = 6.0f;

constexpr double kHighestSineHz = 14000.0;
// Caps the saw and square both before and after the second modulation factor; the triangle's base
// is held slightly lower, its result here.
constexpr double kHighestEdgedHz = 2058.0;
constexpr double kHighestTriangleBaseHz = 2050.0;

// A one-pole low-pass rounds each edged shape off; the gains bring them to about the sine's loudness.
constexpr float kTriangleSmoothing = 0.92f;
// These shares apply per frame, whatever the sample rate, so the low-pass corner in hertz moves
// with the rate.
constexpr float kStepSmoothing = 0.6f;
constexpr float kTriangleGain = 1.95f;
constexpr float kSawGain = 1.84f;
constexpr double kSquareGain = 1.45;
constexpr double kDcBlockerRadiansPerSecond = 126.0;

constexpr double kCrossFadeSeconds = 0.005;

enum class Edge
{
    halfWay,
    wrap
};
} // namespace

/** Calls `onEdge` with each edge that the step passes and with how many frames ago it lay. */
template <typename OnEdge>
void ZOR_AnalogOscillator::Generator::advance(double increment, OnEdge onEdge)
{
    // Taken before the step, so that half way is reported only by the step that crosses it. A zero
    // increment crosses nothing, which keeps both divisions below from dividing by zero.
    const bool wasInFirstHalf = phase < 0.5;
    phase += increment;
    if (wasInFirstHalf && phase >= 0.5)
        onEdge(Edge::halfWay, (phase - 0.5) / increment);

    if (phase >= 1.0)
    {
        // One subtraction suffices while an increment stays below a whole turn. From 0.98 a step
        // of 0.05 reaches 1.03, wraps to 0.03 and reports an edge 0.03 / 0.05 = 0.6 frames ago.
        phase -= 1.0;
        onEdge(Edge::wrap, phase / increment);
    }
}

void ZOR_AnalogOscillator::prepare()
{
    // At 44100 Hz this is 220 frames. The minimum of 1 keeps crossFade() from dividing by zero.
    crossFadeFrames = std::max(1, static_cast<int>(kCrossFadeSeconds * getSampleRate()));
}

/** Nothing is heard, so a new shape needs no crossing over. */
void ZOR_AnalogOscillator::quieten()
{
    heardShape = chosenShape();
    crossFadeDone = crossFadeFrames;
}

ZOR_AnalogOscillator::Shape ZOR_AnalogOscillator::chosenShape() const
{
    // The clamp keeps the cast within the enumeration, and fractions are cut off: 1.9 still means
    // triangle.
    return static_cast<Shape>(std::clamp(plain(Parameter::waveType), 0.0f, static_cast<float>(Shape::square)));
}

void ZOR_AnalogOscillator::process(int numFrames)
{
    const Shape shape = chosenShape();
    if (shape != heardShape)
    {
        // The shape heard so far becomes the fading one as the new one takes its place. The zeroed
        // count lets the fade begin in this same sub-block.
        fadingShape = std::exchange(heardShape, shape);
        crossFadeDone = 0;
    }

    const bool resets = isOn(Parameter::phaseResetOn) && phaseHold.allowsReset();
    // numFrames stands for no reset, as no loop index reaches it.
    const int resetFrame = resets ? zor::findNoteStart(input(Input::gate), numFrames) : numFrames;

    Increments increments;
    // Must be set before computeIncrements(), which reads it from there.
    position.unmodulatedHertz = unmodulatedHertz();
    computeIncrements(shape, increments, numFrames);
    // Read back from the last increment, so modulation and frequency limits are included;
    // numFrames must be at least 1.
    position.hertz = increments[numFrames - 1] * getSampleRate();

    float* const out = output(Output::left);
    position.phase = zor::wrapTurns(renderShape(shape, out, increments, resetFrame, numFrames));
    if (crossFadeDone < crossFadeFrames)
        crossFade(out, increments, resetFrame, numFrames);
    std::copy_n(out, numFrames, output(Output::right));
}

double ZOR_AnalogOscillator::renderShape(Shape shape, float* out, const Increments& increments, int resetFrame,
                                         int numFrames)
{
    switch (shape)
    {
        case Shape::sine: return renderSine(out, increments, resetFrame, numFrames);
        case Shape::triangle: return renderTriangle(out, increments, resetFrame, numFrames);
        case Shape::saw: return renderSaw(out, increments, resetFrame, numFrames);
        case Shape::square: return renderSquare(out, increments, resetFrame, numFrames);
    }
    return 0.0;
}

/** The shape that was left goes on beside the new one, which rises in over it along half a cosine. */
void ZOR_AnalogOscillator::crossFade(float* out, const Increments& increments, int resetFrame, int numFrames)
{
    ZOR_AudioBuffer fading;
    // The returned phase is dropped, so the published position follows the new shape. The
    // increments were made for the new shape, whose frequency limits thus hold for both.
    renderShape(fadingShape, fading.data(), increments, resetFrame, numFrames);
    for (int i = 0; i < numFrames; ++i)
    {
        // With 220 fade frames, the 110th gets a share of 0.5 and a gain of 0.5. Frames past the
        // fade's end stay at 1, the new shape alone.
        const float share =
            std::min(1.0f, static_cast<float>(crossFadeDone + i + 1) / static_cast<float>(crossFadeFrames));
        const float gain = 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * share);
        out[i] = fading[i] + gain * (out[i] - fading[i]);
    }
    crossFadeDone = std::min(crossFadeFrames, crossFadeDone + numFrames);
}

double ZOR_AnalogOscillator::unmodulatedHertz() const
{
    // A setting of 3 would give index 7, which the clamp brings back to 6, the table's last entry.
    const float octave = std::clamp(plain(Parameter::octave) - kLowestOctave, 0.0f, kOctaveHertz.size() - 1.0f);
    // Only the first frame of the pitch input counts, so a pitch change inside a sub-block is
    // heard from the next one.
    const double semitones = zor::kSemitonesPerPitchUnit * input(Input::pitch)[0] + plain(Parameter::pitch);
    return kOctaveHertz[static_cast<size_t>(octave)] * zor::semitonesToRatio(semitones);
}

void ZOR_AnalogOscillator::computeIncrements(Shape shape, Increments& increments, int numFrames)
{
    const float* const modulation = input(Input::modulation);
    const double unmodulated = position.unmodulatedHertz;
    const double secondsPerFrame = 1.0 / getSampleRate();
    const double firstRatio = zor::fastExp2(kModulationOctaves * modulation[0]);
    const bool perSample = perSampleModulation;

    const bool isSine = shape == Shape::sine;
    const double highest = isSine ? kHighestSineHz : kHighestEdgedHz;
    const double highestBase = shape == Shape::triangle ? kHighestTriangleBaseHz : highest;

    const auto incrementAt = [&](double ratio)
    {
        // The pitch envelope acts on the edged shapes twice, which gives them twice the sine's sweep.
        const double base = zor::clampFinite(unmodulated * (perSample ? ratio : firstRatio), 0.0, highestBase);
        // With 100 Hz and a ratio of 2, the sine gets 200 Hz and a saw 200 * 2 = 400 Hz. Without
        // per-sample modulation the sine stays at the first ratio, while the edged shapes' second
        // factor still moves in each frame.
        return std::min(base * (isSine ? 1.0 : ratio), highest) * secondsPerFrame;
    };

    if (zor::isConstant(modulation, numFrames))
        increments.fill(incrementAt(firstRatio));
    else
        for (int i = 0; i < numFrames; ++i)
            increments[i] = incrementAt(zor::fastExp2(kModulationOctaves * modulation[i]));
}

double ZOR_AnalogOscillator::renderSine(float* out, const Increments& increments, int resetFrame, int numFrames)
{
    double phase = sinePhase;
    for (int i = 0; i < numFrames; ++i)
    {
        if (i == resetFrame)
            phase = 0.0;
        // Holds the bare phase for now; the second loop turns it into the sine. The phase is
        // written before its step, so the value left over belongs to the next frame.
        out[i] = static_cast<float>(phase);
        phase += increments[i];
    }
    for (int i = 0; i < numFrames; ++i)
        out[i] = zor::fastSine(out[i]);

    return sinePhase = zor::wrapTurns(phase);
}

double ZOR_AnalogOscillator::renderTriangle(float* out, const Increments& increments, int resetFrame, int numFrames)
{
    for (int i = 0; i < numFrames; ++i)
    {
        const auto turnCorner = [&](Edge edge, double framesAgo)
        {
            // The triangle climbs by 2 per turn up to half way and falls by 2 after it, so its
            // slope changes by -4 there and by 4 at the wrap. The increment converts this from
            // turns to frames.
            const double slopeChange = (edge == Edge::wrap ? 4.0 : -4.0) * increments[i];
            triangle.edges.addBandLimitedRamp(i, framesAgo, static_cast<float>(slopeChange));
        };

        if (i == resetFrame)
        {
            // At phase 0.25 the plain triangle is 0.5 - 2 * 0.25 = 0, which agrees with the
            // emptied low-pass. No step is taken in this frame.
            triangle.phase = kTriangleStartPhase;
            triangle.smoothed = 0.0f;
            triangle.edges.clear();
        }
        else
        {
            triangle.advance(increments[i], turnCorner);
        }

        const auto naive = static_cast<float>(0.5 - 2.0 * std::abs(triangle.phase - 0.5));
        out[i] = kTriangleGain * triangle.smooth(triangle.edges.exchange(i, naive), kTriangleSmoothing);
    }
    triangle.edges.endSubBlock(numFrames);
    // The phase is that of the last frame written, so one more increment matches what renderSine()
    // returns. Taking off 0.25 aligns the triangle's rising zero with a sine's phase 0; process()
    // wraps a negative result.
    return triangle.phase + increments[numFrames - 1] - kTriangleStartPhase;
}

double ZOR_AnalogOscillator::renderSaw(float* out, const Increments& increments, int resetFrame, int numFrames)
{
    for (int i = 0; i < numFrames; ++i)
    {
        if (i == resetFrame)
            saw.phase = kSawStartPhase;

        saw.advance(increments[i],
                    [&](Edge edge, double framesAgo)
                    {
                        // The saw falls from 0.5 to -0.5 and jumps up by 1 at the wrap. It runs
                        // straight through half way, which needs no correction.
                        if (edge == Edge::wrap)
                            saw.edges.addBandLimitedStep(i, framesAgo, 1.0f);
                    });
        out[i] = kSawGain * saw.smooth(saw.edges.exchange(i, static_cast<float>(0.5 - saw.phase)), kStepSmoothing);
    }
    saw.edges.endSubBlock(numFrames);
    // No offset is needed, as the fundamental of a falling saw is in step with a sine of the same
    // phase.
    return saw.phase + increments[numFrames - 1];
}

double ZOR_AnalogOscillator::renderSquare(float* out, const Increments& increments, int resetFrame, int numFrames)
{
    // At 44100 Hz the pole is about 0.99714, which puts the corner near 20 Hz.
    const double dcBlockerPole = 1.0 - kDcBlockerRadiansPerSecond / getSampleRate();
    for (int i = 0; i < numFrames; ++i)
    {
        // The wave is at its top from phase 0, so the wrap is a step up by 1 and half way a step
        // down by 1.
        if (i == resetFrame)
            square.phase = 0.0;
        else
            square.advance(increments[i], [&](Edge edge, double framesAgo)
                           { square.edges.addBandLimitedStep(i, framesAgo, edge == Edge::wrap ? 1.0f : -1.0f); });

        // Has to be read before smooth() overwrites it: the DC blocker feeds on the difference
        // between frames, so a constant level fades out.
        const float before = square.smoothed;
        const float now = square.smooth(square.edges.exchange(i, square.phase < 0.5 ? 0.5f : -0.5f), kStepSmoothing);
        squareWithoutDc = (now - before) + dcBlockerPole * squareWithoutDc;
        out[i] = static_cast<float>(kSquareGain * squareWithoutDc);
    }
    square.edges.endSubBlock(numFrames);
    return square.phase + increments[numFrames - 1];
}
