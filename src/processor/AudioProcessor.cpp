/*
 * Runs the instrument's audio callback and ties the host to the engine, the presets, the recorder
 * and the displays. The gate, the preset switch and the pause can each withhold a block: it is
 * then cleared, and the note-offs and wheel position in it are kept. Otherwise the block is
 * rendered in short sub-blocks, mixed with the preview and faded. The switch and the pause get a
 * fade-out first, and fadeInPending carries the matching fade-in over to the next block that is
 * rendered.
 */
#include "processor/AudioProcessor.h"

#include "platform/Product.h"
#include "presets/BinaryXml.h"
#include "presets/PresetXml.h"
#include "processor/VendorCalls.h"

#include <iostream>

namespace
{
constexpr float kLatencySeconds = 0.01f; // the look-ahead of the compressor and the limiter
constexpr double kTempoOfASilentHost = 120.0;
constexpr int kMaxOutputChannels = 2;
constexpr auto kStateTag = "stateinformation";
} // namespace

std::unique_ptr<TesmoAudioProcessor> TesmoAudioProcessor::createStandalone(EditorFactory editorFactory)
{
    // The base class reads the wrapper type while it is being constructed, so it has to be set
    // beforehand. It is put back afterwards, or the next processor made on this thread would also
    // take itself for a standalone one.
    setTypeOfNextNewPlugin(wrapperType_Standalone);
    auto processor = std::make_unique<TesmoAudioProcessor>(std::move(editorFactory));
    setTypeOfNextNewPlugin(wrapperType_Undefined);
    return processor;
}

TesmoAudioProcessor::TesmoAudioProcessor(EditorFactory editorFactory)
    : AudioProcessor(BusesProperties().withOutput("Output", juce::AudioChannelSet::stereo())),
      makeEditor(std::move(editorFactory))
{
    // Before the settings are applied, so that a flMode written by the check is among them.
    detectSequencerHostOnce();
    modelManager.applyAllSettings();

    if (wrapperType == wrapperType_Standalone)
    {
        levelManager.setSwitch(EngineSwitch::ownTempo, true);
        parameterManager.resetParameterToDefault(Param::bpm);
    }
}

TesmoAudioProcessor::~TesmoAudioProcessor()
{
    // A load that is under way reaches the members that are about to go.
    presetManager.getSwitch().stop();
}

void TesmoAudioProcessor::detectSequencerHostOnce()
{
    // An empty text means that the check has not run yet. The mark is set whatever the host turns
    // out to be, so a flMode that is changed later is not overwritten by another check.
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

void TesmoAudioProcessor::getStateInformation(juce::MemoryBlock& state)
{
    juce::XmlElement root(kStateTag);
    root.addChildElement(presetManager.createCurrentPresetXml().release());
    state = zor::copyXmlToBinary(root, zor::XmlDeclaration::include);
}

void TesmoAudioProcessor::setStateInformation(const void* data, int size)
{
    // A negative size would become a huge size_t, so it is raised to 0. Data that yields no XML
    // leaves the current preset alone.
    if (const auto root = zor::readXmlFromBinary(data, static_cast<size_t>(std::max(size, 0))))
        for (const auto* preset : zor::childrenTagged(*root, zor::kPresetTag))
            presetManager.loadPresetXml(*preset);
}

juce::pointer_sized_int
TesmoAudioProcessor::handleVstManufacturerSpecific(juce::int32 index, juce::pointer_sized_int value, void* data, float)
{
    return zor::handleVendorCall(index, value, data, std::cout) ? 1 : 0;
}

void TesmoAudioProcessor::fadeOutForGood(std::function<void()> replace)
{
    // A load would let the sound on again when it ends.
    presetManager.getSwitch().stop();
    pause.silenceThen(std::move(replace));
}

void TesmoAudioProcessor::prepareToPlay(double sampleRate, int /*maximumBlockSize*/)
{
    // A device can start while the worker is loading a preset, and both reset the modules.
    const auto noLoad = presetManager.holdLoads();

    displays.prepare(sampleRate);
    levelManager.prepareModules(static_cast<float>(sampleRate));
    audioFileRender.setSampleRate(sampleRate);
    // Reported in frames, so that the host can line up the other tracks: 480 at 48000 Hz.
    setLatencySamples(static_cast<int>(static_cast<float>(sampleRate) * kLatencySeconds));

    // The modules have just been reset, so a note that was held sounds no more; the preview may go on.
    fadeInPending = true;
    pause.release();
}

void TesmoAudioProcessor::releaseResources()
{
    // No further block will play a requested fade, so both that wait for one are told.
    presetManager.getSwitch().audioStopped();
    pause.audioStopped();
    displays.release();
}

void TesmoAudioProcessor::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    const int numFrames = buffer.getNumSamples();
    if (numFrames == 0 || buffer.getNumChannels() == 0)
        return;

    // Taken before the engine is touched and held until the function returns, because
    // ProcessingGate::close waits for its end.
    const zor::ProcessingGate::Pass pass(gate);
    // Both are asked before the results are combined. Inside the condition, a switch that keeps
    // the block silent would hide the block from the pause, which counts silent blocks.
    const bool switchLetsItSound = presetManager.getSwitch().beginBlock();
    const bool pauseLetsItSound = pause.beginBlock();
    if (!switchLetsItSound || !pauseLetsItSound || !pass.isAdmitted())
    {
        midiProcessor.keepForLater(midi);
        buffer.clear();
        return;
    }

    const juce::ScopedNoDenormals noDenormals;
    // Ahead of this block's own events, so that a kept note-off cannot end a note that only starts
    // now.
    midiProcessor.playKeptEvents();
    followHostTempo();

    // With a limit of 64 frames, for example, a block of 150 would be rendered as 64, 64 and 22.
    for (int start = 0; start < numFrames; start += kMaxSubBlockFrames)
        renderSubBlock(buffer, midi, start, std::min(numFrames - start, kMaxSubBlockFrames));

    // The sub-blocks have already gone to the recorder and the displays, so the preview appears in
    // neither. The fades below do apply to it.
    levelManager.mixPreview(buffer);
    applyFades(buffer);
}

// A block can need both fades. The ramps then multiply, so it starts and ends at 0 and reaches a
// gain of 0.25 in the middle.
void TesmoAudioProcessor::applyFades(juce::AudioBuffer<float>& buffer)
{
    if (fadeInPending)
        buffer.applyGainRamp(0, buffer.getNumSamples(), 0.0f, 1.0f);

    // Each request is taken by its own statement, since || would leave the second one waiting
    // whenever the first is set.
    const bool switchFadesOut = presetManager.getSwitch().takeFadeOut();
    const bool pauseFadesOut = pause.takeFadeOut();
    fadeInPending = switchFadesOut || pauseFadesOut;
    if (fadeInPending)
    {
        buffer.applyGainRamp(0, buffer.getNumSamples(), 1.0f, 0.0f);
        displays.getScope().clear();
    }
}

void TesmoAudioProcessor::followHostTempo()
{
    const auto* host = getPlayHead();
    if (host == nullptr)
        return;

    const auto position = host->getPosition();
    const auto tempo =
        static_cast<float>(position ? position->getBpm().orFallback(kTempoOfASilentHost) : kTempoOfASilentHost);
    // The engine hears only of changes. lastHostTempo starts at -1, so the first tempo counts as
    // one, and a host that gives no tempo counts as 120.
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
