/*
 * Drives the processor without an audio device. MIDI events collect in a pending buffer until a
 * render cuts the requested time into blocks, gives each block the events that fall inside it, and
 * returns the joined audio. Processor state carries over from one render to the next, while the
 * pending events do not.
 */
#pragma once

#include "processor/AudioProcessor.h"
#include "support/Signals.h"

namespace test
{
/** The real processor, prepared as the application prepares it, with the test in the place of the audio device. */
class Instrument
{
public:
    explicit Instrument(double rate = 48000.0, int block = 512, int numChannels = 2)
        : sampleRate(rate), blockSize(block), channels(numChannels)
    {
        // Rate, block size and layout are set before preparing, so that the processor can already
        // query them then. There are no input channels.
        processor->setPlayConfigDetails(0, channels, sampleRate, blockSize);
        processor->prepareToPlay(sampleRate, blockSize);
    }

    ZOR_LevelManagerInterface& engine() { return processor->getLevelManager(); }
    ZOR_ModelManager& settings() { return processor->getModelManager(); }
    ZOR_Parameter& parameter(Param index) { return processor->getParameterManager().getParameter(index); }

    void set(Param index, float normalisedValue)
    {
        processor->getParameterManager().setParameterValue(index, normalisedValue);
    }

    // These take effect in the next `render`, at `frame` from its start.
    void send(const juce::MidiMessage& message, int frame = 0) { pending.addEvent(message, frame); }
    void noteOn(int note, int frame = 0, juce::uint8 velocity = 100)
    {
        send(juce::MidiMessage::noteOn(1, note, velocity), frame);
    }
    void noteOff(int note, int frame = 0) { send(juce::MidiMessage::noteOff(1, note), frame); }

    // At 48000 Hz and 512 frames a block, 0.02 seconds are 960 frames, rendered as blocks of 512
    // and 448. An event at frame 600 reaches the second block at 600 - 512 = 88.
    juce::AudioBuffer<float> render(double seconds)
    {
        juce::AudioBuffer<float> audio(channels, juce::roundToInt(seconds * sampleRate));
        for (int start = 0; start < audio.getNumSamples(); start += blockSize)
        {
            const int frames = std::min(blockSize, audio.getNumSamples() - start);
            // Refers to a stretch of `audio` without copying, so the processor writes straight
            // into the result.
            juce::AudioBuffer<float> block(audio.getArrayOfWritePointers(), channels, start, frames);
            juce::MidiBuffer midi;
            midi.addEvents(pending, start, frames, -start);
            processBlock(block, midi);
        }
        // Events at or past the end of this render are dropped too, not kept for the next.
        pending.clear();
        return audio;
    }

    /** One callback, as the framework's player makes it. */
    void processBlock(juce::AudioBuffer<float>& block, juce::MidiBuffer& midi)
    {
        const juce::ScopedLock lock(processor->getCallbackLock());
        processor->processBlock(block, midi);
    }

    const double sampleRate;
    const int blockSize;
    const int channels;
    const std::unique_ptr<TesmoAudioProcessor> processor = TesmoAudioProcessor::createStandalone();

private:
    juce::MidiBuffer pending;
};
} // namespace test
