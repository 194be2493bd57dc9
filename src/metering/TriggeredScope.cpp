#include "metering/TriggeredScope.h"

#include "metering/Trigger.h"

namespace zor
{
namespace
{
constexpr double kShownSeconds = 0.06;         // two cycles of the lowest C on the computer keyboard
constexpr double kLongestPeriodSeconds = 0.13; // the lowest MIDI note
constexpr double kFifoSeconds = 1.0;
constexpr size_t kTracePoints = 288;
constexpr float kTraceThickness = 1.25f;

// `refresh` wakes the render thread; while nobody calls it, this keeps the FIFO from filling with stale sound.
constexpr int kUnpromptedSliceMs = 500;
} // namespace

TriggeredScope::TriggeredScope(juce::TimeSliceThread& thread) : renderThread(thread), trace(kTracePoints)
{
    setInterceptsMouseClicks(false, false);
    renderThread.addTimeSliceClient(this);
}

TriggeredScope::~TriggeredScope()
{
    renderThread.removeTimeSliceClient(this);
}

void TriggeredScope::prepare(double sampleRate)
{
    const std::scoped_lock lock(historyLock);
    shownFrames = static_cast<size_t>(kShownSeconds * sampleRate);
    history.assign(shownFrames + static_cast<size_t>(2.0 * kLongestPeriodSeconds * sampleRate), 0.0f);
    tap.prepare(static_cast<int>(kFifoSeconds * sampleRate), 2 * static_cast<int>(history.size()));
}

bool TriggeredScope::refresh()
{
    if (traceChanged.exchange(false))
        repaint();

    const bool hasWork = tap.getNumReady() > 0 || clearRequested;
    if (hasWork)
        renderThread.moveToFrontOfQueue(this);
    return hasWork;
}

int TriggeredScope::useTimeSlice()
{
    const std::scoped_lock lock(historyLock);
    const bool shouldClear = clearRequested.exchange(false);
    if (history.empty() || (tap.getNumReady() == 0 && !shouldClear))
        return kUnpromptedSliceMs;

    takeNewSamples();
    if (shouldClear)
        std::ranges::fill(history, 0.0f);

    auto next = renderTrace();
    const std::scoped_lock swapLock(traceLock);
    if (next != trace)
    {
        trace.swap(next);
        traceChanged = true;
    }
    return kUnpromptedSliceMs;
}

void TriggeredScope::takeNewSamples()
{
    for (int ready = tap.getNumReady(); ready > 0;)
    {
        const int count = std::min(ready, static_cast<int>(history.size()));
        std::shift_left(history.begin(), history.end(), count);
        tap.read(std::span(history).last(static_cast<size_t>(count)), count);
        ready -= count;
    }
}

std::vector<float> TriggeredScope::renderTrace() const
{
    // Only the last period is searched in earnest: a trigger from further back would show a note that has ended.
    const size_t latest = history.size() - shownFrames - 2;
    const double trigger = findRisingTrigger(history, latest).value_or(0.0);
    const double start = 2.0 * trigger >= static_cast<double>(latest) ? trigger : static_cast<double>(latest);
    const double step = static_cast<double>(shownFrames) / (kTracePoints - 1);

    std::vector<float> points(kTracePoints);
    for (size_t i = 0; i < kTracePoints; ++i)
    {
        const double position = start + static_cast<double>(i) * step;
        const auto frame = static_cast<size_t>(position);
        points[i] = std::lerp(history[frame], history[frame + 1], static_cast<float>(position - std::floor(position)));
    }
    return points;
}

std::vector<float> TriggeredScope::getTrace() const
{
    const std::scoped_lock lock(traceLock);
    return trace;
}

void TriggeredScope::paint(juce::Graphics& g)
{
    const auto points = getTrace();
    const auto area = getLocalBounds().toFloat();
    const auto heightOf = [&](float sample) { return area.getCentreY() * (1.0f - verticalZoom * sample); };

    // One bar to each pixel of the screen, so that a zoomed window shows no steps of the trace's own points.
    const float pixelsPerUnit = g.getInternalContext().getPhysicalPixelScaleFactor();
    const int columns = std::max(1, juce::roundToInt(area.getWidth() * pixelsPerUnit));
    const float columnWidth = area.getWidth() / static_cast<float>(columns);
    const float pointsPerColumn = static_cast<float>(points.size() - 1) / static_cast<float>(columns);
    const auto sampleAt = [&](int column)
    {
        const float position = static_cast<float>(column) * pointsPerColumn;
        const auto index = std::min(static_cast<size_t>(position), points.size() - 2);
        return std::lerp(points[index], points[index + 1], position - static_cast<float>(index));
    };

    // One upright bar from each column's height to the next: a fraction of what stroking a path costs, and as
    // smooth. They are filled together, so that no seams show between them when the zoom is not whole.
    juce::RectangleList<float> bars;
    bars.ensureStorageAllocated(columns);
    for (int column = 0; column < columns; ++column)
    {
        const auto span = juce::Range<float>::between(heightOf(sampleAt(column)), heightOf(sampleAt(column + 1)));
        bars.addWithoutMerging(
            juce::Rectangle(static_cast<float>(column) * columnWidth, span.getStart(), columnWidth, span.getLength())
                .expanded(0.0f, kTraceThickness / 2.0f));
    }
    g.setColour(traceColour);
    g.fillRectList(bars);
}
} // namespace zor
