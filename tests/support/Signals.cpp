/*
 * Makes sine tones, writes and reads audio files, and reduces a signal to one number that a test
 * can compare. Audio travels as a JUCE buffer, and channelOf turns one channel of it into the
 * Signal that the measuring functions take. A Signal is a view that owns nothing, so the buffer
 * has to outlive it. No state is kept between calls.
 */
#include "support/Signals.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace test
{
juce::File realRecording(const juce::String& fileName)
{
    return juce::File("/usr/share/sonic-pi/samples").getChildFile(fileName);
}

juce::AudioBuffer<float> makeSine(double hertz, double seconds, double sampleRate, int channels, float amplitude)
{
    juce::AudioBuffer<float> audio(channels, juce::roundToInt(seconds * sampleRate));
    const double step = juce::MathConstants<double>::twoPi * hertz / sampleRate;
    for (int channel = 0; channel < channels; ++channel)
        for (int i = 0; i < audio.getNumSamples(); ++i)
            audio.setSample(channel, i, amplitude * static_cast<float>(std::sin(step * i)));
    return audio;
}

juce::File writeWav(const juce::File& file, const juce::AudioBuffer<float>& audio, double sampleRate, int bits)
{
    juce::MemoryBlock bytes;
    {
        // The writer owns the memory stream. It completes the WAV header when it is destroyed, so
        // this block has to close before the bytes are used.
        const std::unique_ptr<juce::AudioFormatWriter> writer(
            juce::WavAudioFormat().createWriterFor(new juce::MemoryOutputStream(bytes, false), sampleRate,
                                                   static_cast<unsigned>(audio.getNumChannels()), bits, {}, 0));
        writer->writeFromAudioSampleBuffer(audio, 0, audio.getNumSamples());
    }
    file.getParentDirectory().createDirectory();
    // A FileOutputStream appends to a file that exists, so an old one has to go first.
    file.deleteFile();
    juce::FileOutputStream(file).write(bytes.getData(), bytes.getSize());
    return file;
}

juce::AudioBuffer<float> readAudio(const juce::File& file)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    const std::unique_ptr<juce::AudioFormatReader> reader(formats.createReaderFor(file));
    if (reader == nullptr)
        return {};

    juce::AudioBuffer<float> audio(static_cast<int>(reader->numChannels), static_cast<int>(reader->lengthInSamples));
    reader->read(&audio, 0, audio.getNumSamples(), 0, true, true);
    return audio;
}

Signal channelOf(const juce::AudioBuffer<float>& audio, int channel)
{
    return {audio.getReadPointer(channel), static_cast<size_t>(audio.getNumSamples())};
}

bool isFinite(Signal signal)
{
    // An empty signal counts as finite.
    return std::all_of(signal.begin(), signal.end(), [](float x) { return std::isfinite(x); });
}

float peak(Signal signal)
{
    // A NaN loses the comparison in std::max and leaves the peak as it was, so only isFinite tells
    // of one.
    float largest = 0.0f;
    for (const float x : signal)
        largest = std::max(largest, std::abs(x));
    return largest;
}

float rms(Signal signal)
{
    double sum = 0.0;
    for (const float x : signal)
        sum += static_cast<double>(x) * x;
    return signal.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(signal.size())));
}

float largestStep(Signal signal)
{
    float largest = 0.0f;
    for (size_t i = 1; i < signal.size(); ++i)
        largest = std::max(largest, std::abs(signal[i] - signal[i - 1]));
    return largest;
}

float largestBend(Signal signal)
{
    // A straight ramp gives 0, however steep. A lone 1 among zeros gives 1, -2 and 1, so 2.
    float largest = 0.0f;
    for (size_t i = 2; i < signal.size(); ++i)
        largest = std::max(largest, std::abs(signal[i] - 2.0f * signal[i - 1] + signal[i - 2]));
    return largest;
}

float largestDifference(Signal a, Signal b)
{
    float largest = a.size() == b.size() ? 0.0f : std::numeric_limits<float>::infinity();
    // The common part is compared in either case, but no maximum brings infinity down.
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        largest = std::max(largest, std::abs(a[i] - b[i]));
    return largest;
}

double frequencyOf(Signal signal, double sampleRate)
{
    std::vector<double> crossings;
    // A crossing is placed between its two samples by a straight line: -0.25 at 3 and 0.75 at 4
    // give 4 - 0.75 / 1 = 3.25.
    for (size_t i = 1; i < signal.size(); ++i)
        if (signal[i - 1] < 0.0f && signal[i] >= 0.0f)
            crossings.push_back(static_cast<double>(i) - signal[i] / (signal[i] - signal[i - 1]));

    if (crossings.size() < 2)
        return 0.0;
    // There is one period fewer than there are crossings: at 48000 Hz, crossings at 100, 200 and
    // 300 give 48000 * 2 / 200 = 480.
    return sampleRate * static_cast<double>(crossings.size() - 1) / (crossings.back() - crossings.front());
}
juce::File writeShortFiles(const juce::File& root, int count)
{
    // The tone is made once and lies beside the root, not among the numbered copies.
    const auto tone =
        writeWav(root.getSiblingFile(root.getFileName() + " tone.wav"), makeSine(55.0, 0.1, 44100.0), 44100.0);
    for (int number = 0; number < count; ++number)
    {
        // The integer division picks the folder: number 250 becomes 2/250.wav.
        const auto file = root.getChildFile(juce::String(number / 100) + "/" + juce::String(number) + ".wav");
        file.getParentDirectory().createDirectory();
        tone.copyFileTo(file);
    }
    return root;
}
} // namespace test
