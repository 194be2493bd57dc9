#include "metering/Analyser.h"

#include "metering/FrequencyAxis.h"
#include "platform/Threads.h"

namespace
{
constexpr float kFloorDb = -80.0f;
constexpr float kColumnWidth = 0.5f; // one pixel at the largest zoom

/** Joins points into a line, with at most one corner in each column (the highest) and none along a level stretch.
    Most bins crowd into the top octaves, where a bass has nothing, and a path costs by the corner to draw. */
class ThinnedLine
{
public:
    ThinnedLine(juce::Path& destination, juce::Point<float> start) : path(destination), drawn(start), corner(start)
    {
        path.startNewSubPath(start);
    }

    void add(juce::Point<float> point)
    {
        if (std::abs(point.x - corner.x) < kColumnWidth)
        {
            corner.y = std::min(corner.y, point.y);
            return;
        }
        if (corner.y != drawn.y || corner.y != point.y)
            finish();
        corner = point;
    }

    void finish()
    {
        path.lineTo(corner);
        drawn = corner;
    }

private:
    juce::Path& path;
    juce::Point<float> drawn, corner;
};
} // namespace

Analyser::Analyser(int fftOrder)
    : juce::Thread("ZOR_Spectrum"),
      fft(fftOrder),
      frameSize(static_cast<size_t>(fft.getSize())),
      window(frameSize, juce::dsp::WindowingFunction<float>::hamming),
      fftBuffer(2 * frameSize)
{
    averager.fill(std::vector<float>(frameSize / 2));
}

void Analyser::setup(int fifoSize, float rate)
{
    stop();

    // The last sound has left the average once a frame and four hops of silence have followed it.
    tap.prepare(std::max(fifoSize, 2 * fft.getSize()), 4 * fft.getSize());
    {
        const std::scoped_lock lock(sumLock);
        sampleRate = rate;
        averager.fill(std::vector<float>(frameSize / 2));
    }
    startThread();
}

void Analyser::stop()
{
    signalThreadShouldExit();
    wake();
    stopThread(zor::kWaitForever);
}

void Analyser::wake() noexcept
{
    ++dataReady;
    dataReady.notify_one();
}

void Analyser::pushSamples(std::span<const float> frames, float gain) noexcept
{
    if (tap.push(frames, gain) && tap.getNumReady() >= fft.getSize())
        wake();
}

void Analyser::run()
{
    for (int seen = dataReady; !threadShouldExit(); seen = dataReady)
    {
        if (tap.getNumReady() >= fft.getSize())
            analyseFrame();
        else
            dataReady.wait(seen);
    }
}

void Analyser::analyseFrame()
{
    const size_t numBins = frameSize / 2;
    tap.read(std::span(fftBuffer).first(frameSize), static_cast<int>(numBins));
    window.multiplyWithWindowingTable(fftBuffer.data(), frameSize);
    fft.performFrequencyOnlyForwardTransform(fftBuffer.data(), true);

    const std::scoped_lock lock(sumLock);
    const float scale = 1.0f / static_cast<float>(numBins * kAveragedFrames);
    juce::FloatVectorOperations::multiply(averager[averagerIndex].data(), fftBuffer.data(), scale, numBins);
    averagerIndex = (averagerIndex + 1) % kAveragedFrames;
    newDataAvailable = true;
}

void Analyser::createPath(juce::Path& path, juce::Rectangle<float> bounds) const
{
    const std::scoped_lock lock(sumLock);

    const auto pointOf = [&](size_t bin)
    {
        float magnitude = 0.0f;
        for (const auto& frame : averager)
            magnitude += frame[bin];

        const float hertz = static_cast<float>(bin) * sampleRate / static_cast<float>(frameSize);
        return bounds.getRelativePoint(hertz > 0.0f ? zor::frequencyAxis::positionOf(hertz) : 0.0f,
                                       juce::Decibels::gainToDecibels(magnitude, kFloorDb) / kFloorDb);
    };

    path.clear();
    ThinnedLine line(path, pointOf(0));
    for (size_t bin = 1; bin < frameSize / 2; ++bin)
        line.add(pointOf(bin));
    line.finish();
}
