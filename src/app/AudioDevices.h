#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

namespace zor
{
/** The framework's device manager, with ALSA and JACK. JACK is looked at only once something asks what it offers:
    the saved set-up, the settings dialog when JACK is chosen there, or a start that finds no other device. A JACK
    library whose shared memory is damaged keeps each look waiting for many seconds, and a start on ALSA has no
    need of it. Message thread. */
class AudioDevices : public juce::AudioDeviceManager
{
private:
    void createAudioDeviceTypes(juce::OwnedArray<juce::AudioIODeviceType>& types) override;
};
} // namespace zor
