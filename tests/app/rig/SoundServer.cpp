#include "app/rig/SoundServer.h"

#include "support/Sandbox.h"
#include "support/Signals.h"

#include <stdexcept>

namespace test
{
namespace
{
constexpr double kListenSeconds = 0.25;
constexpr float kAudibleLevel = 0.02f;
constexpr float kSilentLevel = 1.0e-4f;
constexpr double kPitchTolerance = 0.01; // a sixth of a semitone
constexpr juce::int64 kFrameBytes = sizeof(float);
} // namespace

SoundServer::SoundServer() : capture(scratchFile("heard.raw"))
{
    const auto runtime = scratchFile("run");
    runtime.createDirectory();
    ::setenv("XDG_RUNTIME_DIR", runtime.getFullPathName().toRawUTF8(), 1);
    ::setenv("PULSE_SERVER", ("unix:" + runtime.getFullPathName() + "/pulse/native").toRawUTF8(), 1);
    juce::File("~/.asoundrc")
        .replaceWithText("pcm.!default { type pulse }\nctl.!default { type pulse }\n", false, false, "\n");

    server.emplace(juce::StringArray{"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
                                     "--log-target=file:/dev/null", "-L",
                                     "module-null-sink sink_name=out rate=48000 format=float32le norewinds=1", "-L",
                                     "module-native-protocol-unix auth-anonymous=1"});
    if (!pumpUntil(
            [&]
            {
                return runtime.getChildFile("pulse/native").exists() &&
                       outputOf({"pactl", "list", "short", "sinks"}).contains("out");
            }))
        throw std::runtime_error("PulseAudio did not start");

    recorder.emplace(juce::StringArray{"parec", "-d", "out.monitor", "--latency-msec=20", "--rate=48000",
                                       "--format=float32le", "--channels=1", "--channel-map=front-left", "--raw"},
                     juce::StringArray{}, capture);
    listen(0.01);
}

std::vector<float> SoundServer::listen(double seconds) const
{
    std::vector<float> heard(static_cast<size_t>(seconds * kSampleRate));
    const auto bytes = static_cast<int>(std::ssize(heard) * kFrameBytes);
    const auto start = capture.getSize() / kFrameBytes * kFrameBytes;
    if (!pumpUntil([&] { return capture.getSize() >= start + bytes; }))
        throw std::runtime_error("The sound server has stopped");

    juce::FileInputStream stream(capture);
    stream.setPosition(start);
    stream.read(heard.data(), bytes);
    return heard;
}

bool SoundServer::hearsPitch(double hertz) const
{
    return pumpUntil(
        [&]
        {
            const auto heard = listen(kListenSeconds);
            return peak(heard) > kAudibleLevel &&
                   std::abs(frequencyOf(heard, kSampleRate) / hertz - 1.0) < kPitchTolerance;
        });
}

bool SoundServer::hearsSound() const
{
    return pumpUntil([&] { return peak(listen(kListenSeconds)) > kAudibleLevel; });
}

bool SoundServer::hearsSilence() const
{
    return pumpUntil([&] { return peak(listen(kListenSeconds)) < kSilentLevel; });
}

bool SoundServer::hasClient() const
{
    return outputOf({"pactl", "list", "short", "sink-inputs"}).isNotEmpty();
}
} // namespace test
