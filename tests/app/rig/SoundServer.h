#pragma once

#include "support/Process.h"

#include <vector>

namespace test
{
/** A PulseAudio server of the sandbox's own, as ALSA's default device, and an ear on what is played through it. */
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
    const juce::File capture;
    std::optional<Process> server, recorder;
};
} // namespace test
