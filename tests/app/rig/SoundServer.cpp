/*
 * Runs a private sound server for the sandbox, records what its null sink plays into a raw file,
 * and judges the sound from the end of that file. The constructor sets the environment variables
 * before it starts any process, then starts one of two servers and last the recorder. Everything
 * heard is read by listen(), which the pitch, sound and silence checks repeat on short windows
 * until a measurement fits. All waiting goes through pumpUntil, and a server or recording that
 * does not come in time ends in an exception.
 */
#include "app/rig/SoundServer.h"

#include "support/Sandbox.h"
#include "support/Signals.h"

#include <unistd.h>

#include <stdexcept>

namespace test
{
namespace
{
constexpr double kListenSeconds = 0.25;
// The gap between the two levels is deliberate slack: a peak of 0.001 counts neither as sound nor
// as silence, so hearsSound() and hearsSilence() are not each other's opposite.
constexpr float kAudibleLevel = 0.02f;
constexpr float kSilentLevel = 1.0e-4f;
constexpr double kPitchTolerance = 0.01; // a sixth of a semitone
// The recording is mono float32le, so one frame is a single float; the recorder's format and
// channel options must keep to this.
constexpr juce::int64 kFrameBytes = sizeof(float);
// What the program plays into, in words that PulseAudio and PipeWire's pulse server both take.
constexpr auto kSink = "module-null-sink sink_name=out rate=48000 format=float32le";

bool isInstalled(const juce::String& program)
{
    for (const auto& folder :
         juce::StringArray::fromTokens(juce::SystemStats::getEnvironmentVariable("PATH", {}), ":", {}))
        if (folder.isNotEmpty() && ::access((folder + "/" + program).toRawUTF8(), X_OK) == 0)
            return true;
    return false;
}

bool hasSink()
{
    return outputOf({"pactl", "list", "short", "sinks"}).contains("out");
}

// WirePlumber 0.4 reads its settings in the order of their names across its folders: these come after the
// defaults (50-...) and before the enabling (90-enable-all.lua). The sandbox's session manager leaves the sound
// cards, cameras and Bluetooth devices to the desktop's, and asks no portal, which would need a session bus.
const std::pair<const char*, const char*> kSessionManagerSettings[] = {
    {"wireplumber/main.lua.d/60-sandbox.lua", "default_access.properties[\"enable-flatpak-portal\"] = false\n"
                                              "alsa_monitor.enabled = false\n"
                                              "v4l2_monitor.enabled = false\n"
                                              "libcamera_monitor.enabled = false\n"},
    {"wireplumber/bluetooth.lua.d/60-sandbox.lua", "bluez_monitor.enabled = false\n"},
};
} // namespace

SoundServer::SoundServer() : capture(scratchFile("heard.raw"))
{
    const auto runtime = scratchFile("run");
    runtime.createDirectory();
    ::setenv("XDG_RUNTIME_DIR", runtime.getFullPathName().toRawUTF8(), 1);
    ::setenv("PULSE_SERVER", ("unix:" + runtime.getFullPathName() + "/pulse/native").toRawUTF8(), 1);
    juce::File("~/.asoundrc")
        .replaceWithText("pcm.!default { type pulse }\nctl.!default { type pulse }\n", false, false, "\n");

    // PulseAudio is also the choice when neither server is found.
    if (isInstalled("pulseaudio") || !isInstalled("pipewire-pulse"))
        startPulseAudio(runtime);
    else
        startPipeWire(runtime);

    // Mapping the one channel to front-left takes the left channel instead of a mix, and raw
    // output has no header, so byte offsets in the file are sample offsets.
    recorder.emplace(juce::StringArray{"parec", "-d", "out.monitor", "--latency-msec=20", "--rate=48000",
                                       "--format=float32le", "--channels=1", "--channel-map=front-left", "--raw"},
                     juce::StringArray{}, capture);
    // Returns once 480 new samples are in the file, so the recorder is known to be running before
    // a test plays anything.
    listen(0.01);
}

void SoundServer::startPulseAudio(const juce::File& runtime)
{
    // With -n the default setup is not loaded, which leaves just the two modules named here, and
    // the idle time of -1 keeps the server up while it has no client.
    server.emplace(juce::StringArray{"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
                                     "--log-target=file:/dev/null", "-L", juce::String(kSink) + " norewinds=1", "-L",
                                     "module-native-protocol-unix auth-anonymous=1"});
    // The socket is checked first, so pactl is not run before there is something to connect to.
    if (!pumpUntil([&] { return runtime.getChildFile("pulse/native").exists() && hasSink(); }))
        throw std::runtime_error("PulseAudio did not start");
}

void SoundServer::startPipeWire(const juce::File& runtime)
{
    const auto settings = scratchFile("pipewire-settings");
    for (const auto& [path, text] : kSessionManagerSettings)
    {
        settings.getChildFile(path).getParentDirectory().createDirectory();
        settings.getChildFile(path).replaceWithText(text, false, false, "\n");
    }
    // Silent, and off the desktop's session bus: the sandbox's runtime folder has no bus in it.
    const juce::StringArray environment{"PIPEWIRE_LOG=/dev/null", "WIREPLUMBER_DEBUG=0",
                                        "XDG_CONFIG_HOME=" + settings.getFullPathName(),
                                        "DBUS_SESSION_BUS_ADDRESS=unix:path=" + runtime.getFullPathName() + "/bus"};

    server.emplace(juce::StringArray{"pipewire"}, environment);
    if (!pumpUntil([&] { return runtime.getChildFile("pipewire-0").exists(); }))
        throw std::runtime_error("PipeWire did not start");

    // Both of these are clients of the pipewire-0 socket, hence the wait above.
    sessionManager.emplace(juce::StringArray{"wireplumber"}, environment);
    pulseServer.emplace(juce::StringArray{"pipewire-pulse"}, environment);
    // The socket is there a moment before it takes calls, so the sink is asked for until one is taken.
    auto loadSink = juce::StringArray{"pactl", "load-module"};
    loadSink.addTokens(kSink, false);
    // pactl prints the new module's index on success, so any output ends this wait and the sink is
    // not loaded twice. Its appearance in the list is then waited for separately.
    const auto loadsSink = [&]
    { return runtime.getChildFile("pulse/native").exists() && outputOf(loadSink).isNotEmpty(); };
    if (!pumpUntil(loadsSink) || !pumpUntil(hasSink))
        throw std::runtime_error("PipeWire's pulse server did not start");
}

std::vector<float> SoundServer::listen(double seconds) const
{
    std::vector<float> heard(static_cast<size_t>(seconds * kSampleRate));
    const auto bytes = static_cast<int>(std::ssize(heard) * kFrameBytes);
    // The recorder may have written part of a float, so the start is rounded down to a whole one:
    // a size of 4098 bytes gives 4096. Without this every sample read would be garbled.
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
            // The level is tested first, so the frequency of near silence is never measured. For
            // 440 Hz, readings between 435.6 and 444.4 Hz pass.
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
