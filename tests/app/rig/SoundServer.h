#pragma once

#include "support/Process.h"

#include <vector>

namespace test
{
/** A sound server of the sandbox's own, as ALSA's default device, and an ear on what is played through it.

    The program reaches it through ALSA's pulse plugin, the way it reaches a desktop's sound. The server is
    PulseAudio where that is installed, else PipeWire with its pulse server and session manager, since a desktop
    whose sound runs on PipeWire cannot have PulseAudio installed beside it. */
class SoundServer
{
public:
    static constexpr double kSampleRate = 48000.0;

    SoundServer();

    /** The left channel of the next `seconds` that reach the sink. */
    std::vector<float> listen(double seconds) const;

    // Each listens until it hears what it waits for, and gives up after a long while.
    [[nodiscard]] bool hearsPitch(double hertz) const;
    [[nodiscard]] bool hearsSound() const;
    [[nodiscard]] bool hearsSilence() const;

    /** Whether a program has a stream open, so that what it plays from now on is heard. */
    bool hasClient() const;

private:
    void startPulseAudio(const juce::File& runtime);
    void startPipeWire(const juce::File& runtime);

    const juce::File capture;
    // Declared in the order they start, so that they stop the other way round.
    std::optional<Process> server, sessionManager, pulseServer, recorder;
};
} // namespace test
