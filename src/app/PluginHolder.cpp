/*
 * Runs the processor as a program of its own: a player joins it to the audio and MIDI devices, and
 * a property set keeps its state and their set-up. The state leaves as bytes through
 * getProcessorState, for the settings as text or for a file as it is, and comes back through
 * setStateInformation. A reset or a change of device first asks the processor to fade out or
 * pause, and does the rest in the callback given to it. Such callbacks look up the processor when
 * they run, so they reach the one in place by then.
 */
#include "app/PluginHolder.h"

#include "app/DeviceSettings.h"
#include "platform/JackMessages.h"
#include "platform/Product.h"
#include "platform/SafeWrite.h"
#include "presets/BinaryXml.h"
#include "ui/controls/Zoom.h"

#include <iostream>

namespace
{
// Names in the saved settings: under a changed name, what an earlier run stored is no longer
// found.
constexpr auto kAudioSetupKey = "audioSetup";
constexpr auto kMuteInputKey = "shouldMuteInput";
constexpr auto kStateKey = "filterState";
constexpr auto kLastStateFileKey = "lastStateFile";

// Stand in until a device brings its own rate and block size.
constexpr double kRateWithoutDevice = 44100.0;
constexpr int kBlockWithoutDevice = 512;
constexpr int kInputChannels = 0;
constexpr int kOutputChannels = 2;
constexpr size_t kMidiQueueBytes = 8192;
constexpr auto kJackTypeName = "JACK";

/** A device's latency is a guess, and the block that is being played counts too. */
constexpr int kBlocksBeyondLatency = 2;

/** Start-up has no window to say it in yet, and later the settings dialog shows the devices' own errors. */
void reportDeviceTrouble(const juce::AudioDeviceManager& devices, const juce::XmlElement* savedSetup,
                         const juce::String& error)
{
    const auto wanted = savedSetup != nullptr ? savedSetup->getStringAttribute("deviceType") : juce::String();
    const auto* type = devices.getCurrentDeviceTypeObject();
    const auto used = type != nullptr ? type->getTypeName() : juce::String();

    // The framework's reason, "no channels" and the like, tells a producer little, so it comes last.
    if (error.isNotEmpty())
        std::cerr << zor::kProductName << ": no audio device could be opened, so there is no sound. Check that a "
                  << "sound server (PipeWire, PulseAudio or JACK) is running, or choose a device in Options > Audio & "
                  << "Midi Settings. (" << error << ")\n";
    else if (wanted.isNotEmpty() && wanted != used)
        std::cerr << zor::kProductName << ": " << wanted << " could not be used, so the sound goes to " << used << "\n";
    else
        return;

    // Reached only when one of the two troubles was printed. JACK counts whether it was asked for
    // or fallen back to.
    if (wanted == kJackTypeName || used == kJackTypeName)
        for (const auto& message : zor::jackMessages())
            std::cerr << "    " << message << "\n";
}
} // namespace

StandalonePluginHolder::StandalonePluginHolder(juce::PropertySet& properties,
                                               TesmoAudioProcessor::EditorFactory editorFactory)
    : settings(properties), makeEditor(std::move(editorFactory))
{
    // The devices open while the player still has no processor, so nothing of it sounds until its
    // saved state is in.
    createProcessor();
    initialiseDevices();
    restoreProcessorState();
    player.setProcessor(processor.get());
}

StandalonePluginHolder::~StandalonePluginHolder()
{
    // The state must be read while the processor still exists.
    saveProcessorState();
    deleteProcessor();

    settings.setValue(kAudioSetupKey, deviceManager.createStateXml().get());
    settings.setValue(kMuteInputKey, settings.getBoolValue(kMuteInputKey, true)); // there is no input to mute

    deviceManager.removeMidiInputDeviceCallback({}, &player);
    deviceManager.removeAudioCallback(&player);
}

void StandalonePluginHolder::createProcessor()
{
    processor = TesmoAudioProcessor::createStandalone(makeEditor);
    processor->setRateAndBufferSizeDetails(kRateWithoutDevice, kBlockWithoutDevice);
}

void StandalonePluginHolder::deleteProcessor()
{
    // The player lets go first, or the audio callback could run a processor that is already
    // destroyed.
    player.setProcessor(nullptr);
    processor.reset();
}

void StandalonePluginHolder::resetProcessor(std::function<void()> removeEditor, std::function<void()> whenReset)
{
    // A second call returns here, and its two callbacks are dropped without being run.
    if (std::exchange(resetting, true))
        return;

    processor->fadeOutForGood(
        [this, removeEditor = std::move(removeEditor), whenReset = std::move(whenReset)]
        {
            // The editor holds a reference to its processor, so it has to go first.
            removeEditor();
            deleteProcessor();
            // The new processor starts without the stored state. Dropping it here also keeps it
            // from the next start, should the destructor not get to save.
            settings.removeValue(kStateKey);
            createProcessor();
            player.setProcessor(processor.get());
            // Cleared before `whenReset`, which may therefore ask for another reset.
            resetting = false;
            whenReset();
        });
}

void StandalonePluginHolder::initialiseDevices()
{
    // The collector needs a rate before it takes a message, and play() may be called with no
    // device open.
    player.getMidiMessageCollector().reset(kRateWithoutDevice);
    player.getMidiMessageCollector().ensureStorageAllocated(kMidiQueueBytes);

    // Registered before the devices open, so that the player hears of the first start. The empty
    // identifier stands for every enabled MIDI input.
    deviceManager.addAudioCallback(&player);
    deviceManager.addMidiInputDeviceCallback({}, &player);

    zor::keepJackMessages();
    constexpr bool kFallBackToDefaultDevice = true;
    const auto savedSetup = settings.getXmlValue(kAudioSetupKey);
    const auto error =
        deviceManager.initialise(kInputChannels, kOutputChannels, savedSetup.get(), kFallBackToDefaultDevice);
    reportDeviceTrouble(deviceManager, savedSetup.get(), error);
}

void StandalonePluginHolder::play(const juce::MidiMessage& message)
{
    // The collector places a message within a block by its time stamp, which it expects in seconds
    // of this same clock.
    const double nowSeconds = juce::Time::getMillisecondCounterHiRes() * 0.001;
    player.getMidiMessageCollector().addMessageToQueue(message.withTimeStamp(nowSeconds));
}

juce::MemoryBlock StandalonePluginHolder::getProcessorState()
{
    juce::MemoryBlock state;
    processor->getStateInformation(state);
    return state;
}

void StandalonePluginHolder::saveProcessorState()
{
    settings.setValue(kStateKey, getProcessorState().toBase64Encoding());
}

void StandalonePluginHolder::restoreProcessorState()
{
    // The text begins with its byte count, which the decoder allocates on trust.
    const auto text = settings.getValue(kStateKey);
    juce::MemoryBlock state;
    // Base64 has more characters than bytes, so a true count is below the text's length: three
    // bytes are stored as "3." and four characters, and 3 < 6 passes, while a count of 300 before
    // the same four fails. Empty text gives 0 < 0, which fails too, and the processor keeps the
    // state it was made with.
    if (juce::isPositiveAndBelow(text.getLargeIntValue(), text.length()) && state.fromBase64Encoding(text))
        processor->setStateInformation(state.getData(), static_cast<int>(state.getSize()));
}

void StandalonePluginHolder::showDeviceSettings()
{
    juce::DialogWindow::LaunchOptions dialog;
    dialog.dialogTitle = "Audio/MIDI Settings";
    dialog.content.setOwned(new zor::DeviceSettings(deviceManager, kInputChannels, kOutputChannels,
                                                    [this](std::function<void()> change)
                                                    { pauseForDeviceChange(std::move(change)); }));
    dialog.dialogBackgroundColour = dialog.content->findColour(juce::ResizableWindow::backgroundColourId);
    dialog.resizable = false;
    dialog.componentToCentreAround = zor::zoomedContent(); // and takes its zoom
    dialog.launchAsync();
}

void StandalonePluginHolder::pauseForDeviceChange(std::function<void()> change)
{
    int blocksToPlayOut = 0;
    // The division drops the remainder: a latency of 1000 samples in blocks of 512 gives 1 + 2 = 3
    // blocks. With no device playing there is nothing to play out, and the count stays 0. The max
    // guards against a block size of zero.
    if (auto* const device = deviceManager.getCurrentAudioDevice(); device != nullptr && device->isPlaying())
        blocksToPlayOut = device->getOutputLatencyInSamples() / std::max(1, device->getCurrentBufferSizeSamples()) +
                          kBlocksBeyondLatency;

    // A device that starts again lets the processor sound as it starts; when none does, the resume lets it sound. A
    // reset meanwhile has put another processor in place, which the resume leaves as it is.
    processor->pauseForDeviceChange(blocksToPlayOut,
                                    [this, change = std::move(change)]
                                    {
                                        change();
                                        processor->resumeAfterDeviceChange();
                                    });
}

void StandalonePluginHolder::askForStateFile(const juce::String& title, int flags,
                                             std::function<void(const juce::File&)> onChosen)
{
    const auto last = settings.getValue(kLastStateFileKey);
    // On the first run the setting is empty, which is no absolute path, so the prompt opens in the
    // documents folder.
    const auto start =
        juce::File::isAbsolutePath(last) ? juce::File(last) : zor::userFolder(juce::File::userDocumentsDirectory);

    stateFilePrompt.askForOne({title, start, {}, flags},
                              [this, onChosen = std::move(onChosen)](const juce::File& file)
                              {
                                  // Stored before the file is used, so the next prompt starts
                                  // there even if reading or writing fails.
                                  settings.setValue(kLastStateFileKey, file.getFullPathName());
                                  onChosen(file);
                              });
}

void StandalonePluginHolder::saveStateToFile()
{
    askForStateFile("Save current state", zor::FilePrompt::kSaveFile | juce::FileBrowserComponent::warnAboutOverwriting,
                    [this](const juce::File& file)
                    {
                        // The state is taken once the file is chosen, so it has what was changed
                        // while the prompt was open.
                        if (zor::writeDataSafely(file, getProcessorState()).failed())
                            zor::showNotice("Error whilst saving", "Couldn't write to the specified file!",
                                            juce::MessageBoxIconType::WarningIcon);
                    });
}

void StandalonePluginHolder::loadStateFromFile()
{
    askForStateFile("Load a saved state", zor::FilePrompt::kOpenFile,
                    [this](const juce::File& file)
                    {
                        if (juce::MemoryBlock state;
                            zor::readXmlFromBinary(file) != nullptr && file.loadFileAsData(state))
                            processor->setStateInformation(state.getData(), static_cast<int>(state.getSize()));
                        else
                            zor::showNotice("Error whilst loading", "Couldn't read from the specified file!",
                                            juce::MessageBoxIconType::WarningIcon);
                    });
}
