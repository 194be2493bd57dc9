// quarvo-render: the real processor, without a window or a device, rendered to a WAV file and timed.

#include "Options.h"
#include "platform/SafeWrite.h"
#include "processor/AudioProcessor.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>

namespace render
{
namespace
{
// Renders a processor's output offline into one float buffer, measures the cost and saves the
// result as a WAV file. The command line becomes an Options value, which run() carries through
// setUp(), renderInto() and writeWav() in that order. Sound and timing therefore depend on
// everything setUp() loaded before the first block. Anything that cannot be done is thrown as a
// Failure, which main() turns into one line on stderr and exit code 1; the timing goes to stdout
// as JSON.
constexpr int kChannels = 2;
constexpr int kFloatBits = 32;

// The two figures use different clocks: the average is CPU time of the rendering thread, the worst
// block is elapsed time and so also includes any time the thread spent waiting or preempted.
struct Timing
{
    double nanosecondsPerFrame;
    double worstBlockMicroseconds;
};

double threadCpuNanoseconds()
{
    timespec time{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) * 1.0e9 + static_cast<double>(time.tv_nsec);
}

void putOnSampler(ZOR_LevelManagerInterface& engine, const juce::File& file, std::optional<int> rootNote)
{
    const auto added = engine.addSampleFiles(file.getFullPathName(), true);
    if (added.empty())
        throw Failure("cannot add the sample " + file.getFullPathName());

    // Without a root note from the command line, the sample keeps the one it has after being
    // added.
    if (rootNote)
        added.front()->setRootNote(*rootNote);
    engine.setSample(added.front(), false);
}

// The order decides who wins: the preset comes first, then the sample, then the single values, so
// a value from the command line overrides the preset's. For an id given twice, the later value is
// set last.
void setUp(TesmoAudioProcessor& processor, const Options& options)
{
    if (options.preset && !processor.getPresetManager().loadPresetFromFile(*options.preset))
        throw Failure("cannot read the preset " + options.preset->getFullPathName());
    if (options.sample)
        putOnSampler(processor.getLevelManager(), *options.sample, options.root);

    const auto& parameters = processor.getParameterManager();
    for (const auto& [id, value] : options.values)
    {
        if (parameters.findParameterById(id) == nullptr)
            throw Failure("no parameter has the id " + id);
        parameters.setParameterValueById(id, Pairs::setNow, value);
    }

    processor.setRateAndBufferSizeDetails(options.rate, options.block);
    processor.prepareToPlay(options.rate, options.block);
    // Waited for here, ahead of renderInto(), so the wait is not part of the measured time.
    processor.getLevelManager().waitForCircuitTables();
}

Timing renderInto(juce::AudioBuffer<float>& audio, TesmoAudioProcessor& processor, const Options& options)
{
    using Clock = std::chrono::steady_clock;
    const int totalFrames = audio.getNumSamples();
    juce::MidiBuffer midi;
    Clock::duration worstBlock{};

    const double cpuAtStart = threadCpuNanoseconds();
    auto blockStart = Clock::now();
    for (int start = 0; start < totalFrames; start += options.block)
    {
        // The last block may be shorter: 48000 frames in blocks of 512 make 93 full blocks and one
        // of 384.
        const int frames = std::min(options.block, totalFrames - start);
        // Refers to the channels of audio from start onwards without copying, so the processor
        // writes straight into the final buffer.
        juce::AudioBuffer<float> block(audio.getArrayOfWritePointers(), kChannels, start, frames);
        midi.clear();
        // Event positions count from the start of the render, but the processor needs them
        // relative to the block: with blocks of 512, an event at frame 600 lands at 88 in the
        // second block.
        midi.addEvents(options.midi, start, frames, -start);
        processor.processBlock(block, midi);

        const auto blockEnd = Clock::now();
        // The end of one block is the start of the next, so the MIDI copying counts towards the
        // block too.
        worstBlock = std::max(worstBlock, blockEnd - std::exchange(blockStart, blockEnd));
    }

    // A length of zero seconds gives no frames; the divisor of at least 1 avoids dividing by zero.
    return {(threadCpuNanoseconds() - cpuAtStart) / std::max(totalFrames, 1),
            std::chrono::duration<double, std::micro>(worstBlock).count()};
}

void writeWav(const juce::AudioBuffer<float>& audio, const Options& options)
{
    juce::MemoryBlock bytes;
    std::unique_ptr<juce::AudioFormatWriter> writer(juce::WavAudioFormat().createWriterFor(
        new juce::MemoryOutputStream(bytes, false), options.rate, kChannels, kFloatBits, {}, 0));
    writer->writeFromAudioSampleBuffer(audio, 0, audio.getNumSamples());
    // Destroying the writer completes the WAV header and releases the stream it owns, so bytes is
    // only complete after this.
    writer.reset();

    // A device or a pipe must not be replaced by a file.
    if (options.out.exists() && !std::filesystem::is_regular_file(options.out.getFullPathName().toStdString()))
        throw Failure("cannot write " + options.out.getFullPathName() + ": not a regular file");
    if (!options.out.getParentDirectory().isDirectory())
        throw Failure("cannot write " + options.out.getFullPathName() + ": no such folder");
    if (const auto result = zor::writeDataSafely(options.out, bytes); result.failed())
        throw Failure("cannot write " + options.out.getFullPathName() + ": " + result.getErrorMessage());
}

void run(const Options& options)
{
    // Declared before the processor so that it is destroyed after it; the processor needs JUCE
    // running for its whole life.
    const juce::ScopedJuceInitialiser_GUI framework;
    const auto processor = TesmoAudioProcessor::createStandalone();
    setUp(*processor, options);

    // Cleared first, so that the timing does not include the system's first touch of each page.
    juce::AudioBuffer<float> audio(kChannels, juce::roundToInt(options.seconds * options.rate));
    audio.clear();

    const auto timing = renderInto(audio, *processor, options);
    writeWav(audio, options);
    std::printf("{\"ns_per_frame\": %.1f, \"worst_block_us\": %.1f}\n", timing.nanosecondsPerFrame,
                timing.worstBlockMicroseconds);
}
} // namespace
} // namespace render

int main(int argc, char** argv)
{
    try
    {
        juce::StringArray arguments;
        for (int i = 1; i < argc; ++i)
            arguments.add(juce::String::fromUTF8(argv[i]));

        const auto options = render::Options::parse(arguments);
        if (options.help)
            std::printf("%s\n", render::Options::usage());
        else
            render::run(options);
        return 0;
    }
    catch (const std::exception& failure)
    {
        std::fprintf(stderr, "quarvo-render: %s\n", failure.what());
        return 1;
    }
}
