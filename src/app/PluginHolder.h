#pragma once

#include "app/AudioDevices.h"
#include "processor/AudioProcessor.h"
#include "ui/controls/Prompts.h"

#include <juce_audio_utils/juce_audio_utils.h>

/** Connects the processor to the audio and MIDI devices, and keeps its state and their set-up between runs.
    Sound runs from construction to destruction. Message thread. */
class StandalonePluginHolder
{
public:
    StandalonePluginHolder(juce::PropertySet& properties, TesmoAudioProcessor::EditorFactory editorFactory);
    ~StandalonePluginHolder();

    TesmoAudioProcessor& getProcessor() { return *processor; }

    /** Plays a message as if a MIDI input had sent it now. */
    void play(const juce::MidiMessage& message);

    /** Replaces the processor with a new one once the old has faded out: `removeEditor` takes the old one's editor
        away, and `whenReset` follows. Until then a second reset changes nothing. The devices stay open. */
    void resetProcessor(std::function<void()> removeEditor, std::function<void()> whenReset);

    void showDeviceSettings();
    void saveStateToFile();
    void loadStateFromFile();

private:
    void createProcessor();
    void deleteProcessor();
    void initialiseDevices();
    void restoreProcessorState();
    void saveProcessorState();
    juce::MemoryBlock getProcessorState();
    void pauseForDeviceChange(std::function<void()> change);
    void askForStateFile(const juce::String& title, int flags, std::function<void(const juce::File&)> onChosen);

    juce::PropertySet& settings;
    const TesmoAudioProcessor::EditorFactory makeEditor;
    std::unique_ptr<TesmoAudioProcessor> processor;
    juce::AudioProcessorPlayer player;
    zor::AudioDevices deviceManager;
    zor::FilePrompt stateFilePrompt;
    bool resetting = false;

    JUCE_DECLARE_WEAK_REFERENCEABLE(StandalonePluginHolder)
};
