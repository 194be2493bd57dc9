#include "processor/AudioProcessor.h"

#include "platform/Product.h"

namespace
{
constexpr float kLatencySeconds = 0.01f; // the look-ahead of the compressor and the limiter
constexpr double kTempoOfASilentHost = 120.0;
constexpr int kMaxOutputChannels = 2;
} // namespace

std::unique_ptr<TesmoAudioProcessor> TesmoAudioProcessor::createStandalone(EditorFactory editorFactory)
{
    setTypeOfNextNewPlugin(wrapperType_Standalone);
    auto processor = std::make_unique<TesmoAudioProcessor>(std::move(editorFactory));
    setTypeOfNextNewPlugin(wrapperType_Undefined);
    return processor;
}

TesmoAudioProcessor::TesmoAudioProcessor(EditorFactory editorFactory)
    : AudioProcessor(BusesProperties().withOutput("Output", juce::AudioChannelSet::stereo())),
      makeEditor(std::move(editorFactory))
{
    detectSequencerHostOnce();
    modelManager.applyAllSettings();

    if (wrapperType == wrapperType_Standalone)
    {
        levelManager.setSwitch(EngineSwitch::ownTempo, true);
        parameterManager.resetParameterToDefault(Param::bpm);
    }
}

void TesmoAudioProcessor::detectSequencerHostOnce()
{
    if (modelManager.getText(Setting::flModeChecked).isNotEmpty())
        return;

    if (juce::PluginHostType().isFruityLoops())
        modelManager.set(Setting::flMode, true);
    modelManager.set(Setting::flModeChecked, true);
}

const juce::String TesmoAudioProcessor::getName() const
{
    return zor::kProductName;
}

bool TesmoAudioProcessor::isBusesLayoutSupported(const BusesLayout& layout) const
{
    const auto output = layout.getMainOutputChannelSet();
    return output == juce::AudioChannelSet::mono() || output == juce::AudioChannelSet::stereo();
}

void TesmoAudioProcessor::prepareToPlay(double sampleRate, int maximumBlockSize)
{
    displays.prepare(sampleRate);
    levelManager.prepareModules(maximumBlockSize, static_cast<float>(sampleRate));
    audioFileRender.setSampleRate(sampleRate);
    setLatencySamples(static_cast<int>(static_cast<float>(sampleRate) * kLatencySeconds));
}

void TesmoAudioProcessor::releaseResources()
{
    displays.release();
}

void TesmoAudioProcessor::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    const int numFrames = buffer.getNumSamples();
    if (numFrames == 0 || buffer.getNumChannels() == 0)
        return;

    const juce::ScopedNoDenormals noDenormals;
    followHostTempo();

    for (int start = 0; start < numFrames; start += kMaxSubBlockFrames)
        renderSubBlock(buffer, midi, start, std::min(numFrames - start, kMaxSubBlockFrames));

    levelManager.mixPreview(buffer);

    if (std::exchange(fadeInPending, false))
        buffer.applyGainRamp(0, numFrames, 0.0f, 1.0f);
}

void TesmoAudioProcessor::followHostTempo()
{
    const auto* host = getPlayHead();
    if (host == nullptr)
        return;

    const auto position = host->getPosition();
    const auto tempo =
        static_cast<float>(position ? position->getBpm().orFallback(kTempoOfASilentHost) : kTempoOfASilentHost);
    if (std::exchange(lastHostTempo, tempo) != tempo)
        levelManager.setHostTempo(tempo);
}

void TesmoAudioProcessor::renderSubBlock(juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi, int startFrame,
                                         int numFrames)
{
    midiProcessor.process(midi, startFrame, numFrames);

    // A view of the device's own channels: nothing is allocated or copied.
    juce::AudioBuffer<float> subBlock(buffer.getArrayOfWritePointers(),
                                      std::min(buffer.getNumChannels(), kMaxOutputChannels), startFrame, numFrames);
    const bool sounding = levelManager.processSubBlock(subBlock);

    audioFileRender.pushSubBlock(subBlock);
    displays.feed(sounding ? &levelManager : nullptr, numFrames, outputLevelParameter.getValue());
}
