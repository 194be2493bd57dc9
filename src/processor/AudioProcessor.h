#pragma once

#include "engine/LevelManager.h"
#include "interfaces/ProcessorInterface.h"
#include "params/ModelManager.h"
#include "params/ParameterManager.h"
#include "platform/SilenceRequest.h"
#include "presets/PresetManager.h"
#include "presets/packs/BankExportManager.h"
#include "processor/Displays.h"
#include "processor/MidiProcessor.h"
#include "processor/ProcessingGate.h"
#include "recording/AudioFileRender.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** The whole instrument without its window: it owns the engine and every manager, and runs the audio callback.
    It is made and deleted on the message thread. */
class TesmoAudioProcessor : public juce::AudioProcessor, public ZOR_ProcessorInterface, public juce::VSTCallbackHandler
{
public:
    /** The editor lies in a higher layer, so whoever wants one says how it is made. */
    using EditorFactory = std::function<juce::AudioProcessorEditor*(TesmoAudioProcessor&)>;

    /** The processor as the application has it: with no host, and so with a tempo of its own. */
    static std::unique_ptr<TesmoAudioProcessor> createStandalone(EditorFactory editorFactory = {});

    explicit TesmoAudioProcessor(EditorFactory editorFactory = {});
    ~TesmoAudioProcessor() override;

    ZOR_ModelManager& getModelManager() override { return modelManager; }
    ZOR_ParameterManager& getParameterManager() override { return parameterManager; }
    ZOR_LevelManager_Tesmo& getLevelManager() override { return levelManager; }
    ZOR_SampleManager& getSampleManager() override { return levelManager.getSampleManager(); }
    ZOR_PresetManager& getPresetManager() override { return presetManager; }
    ZOR_BankExportManager& getBankExportManager() override { return bankExportManager; }
    ZOR_AudioFileRender& getAudioFileRender() override { return audioFileRender; }
    zor::TriggeredScope& getScope() override { return displays.getScope(); }
    zor::Displays& getDisplays() { return displays; }
    bool isSpectrumEnabled() const override { return displays.isSpectrumEnabled(); }
    void suspendProcessing(bool shouldBeSuspended) override { shouldBeSuspended ? gate.close() : gate.open(); }
    bool isSuspended() const override { return gate.isClosed(); }

    // Message thread. Each fades the block that plays out, since a cut in the middle of a note would click, and
    // returns at once: what must not be heard follows once the fade has played.

    /** Keeps the sound off until the device starts again, or until `resumeAfterDeviceChange` when it does not. A
        device that stops drops what it still holds, so `change` waits for `blocksToPlayOut` silent blocks after the
        fade. */
    void pauseForDeviceChange(int blocksToPlayOut, std::function<void()> change)
    {
        pause.silenceThen(std::move(change), blocksToPlayOut);
    }
    void resumeAfterDeviceChange() { pause.release(); }

    /** Keeps the sound off from then on, for a processor that `replace` is to replace. */
    void fadeOutForGood(std::function<void()> replace);

    void prepareToPlay(double sampleRate, int maximumBlockSize) override;
    void releaseResources() override;
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using AudioProcessor::processBlock;

    void getStateInformation(juce::MemoryBlock& state) override;
    void setStateInformation(const void* data, int size) override;
    juce::pointer_sized_int handleVstManufacturerSpecific(juce::int32 index, juce::pointer_sized_int value, void* data,
                                                          float) override;

    const juce::String getName() const override;
    bool isBusesLayoutSupported(const BusesLayout& layout) const override;
    double getTailLengthSeconds() const override { return 100.0; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    bool hasEditor() const override { return makeEditor != nullptr; }
    juce::AudioProcessorEditor* createEditor() override { return makeEditor ? makeEditor(*this) : nullptr; }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram(int) override {}
    const juce::String getProgramName(int) override { return {}; }
    void changeProgramName(int, const juce::String&) override {}

private:
    void detectSequencerHostOnce();
    void followHostTempo();
    void applyFades(juce::AudioBuffer<float>& buffer);
    void renderSubBlock(juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& midi, int startFrame, int numFrames);

    const EditorFactory makeEditor;
    zor::ProcessingGate gate;
    zor::SilenceRequest pause;

    // Each of these reaches the ones before it while it is being built.
    ZOR_ModelManager modelManager{*this};
    ZOR_LevelManager_Tesmo levelManager;
    ZOR_ParameterManager parameterManager{*this, levelManager};
    ZOR_MidiProcessor midiProcessor{levelManager};
    ZOR_BankExportManager bankExportManager{*this};
    ZOR_PresetManager presetManager{*this};
    MessageSubscription engineFollowsPresets{presetManager, levelManager, Delivery::synchronous};
    ZOR_AudioFileRender audioFileRender{levelManager, presetManager};
    zor::Displays displays{static_cast<SpectrumSetting>(modelManager.getInt(Setting::spectrum))};

    const ZOR_Parameter& outputLevelParameter = parameterManager.getParameter(Param::outputLevel);
    bool fadeInPending = true;
    float lastHostTempo = -1.0f;
};
