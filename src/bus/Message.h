#pragma once

#include <juce_core/juce_core.h>

#include <array>

enum class MessageType
{
    sampleAssigned = 1, ///< values: the sample's uuid
    presetLoadStarted = 3,
    presetLoaded = 4,
    presetListChanged = 5,
    sampleCleared = 7,
    renderWaiting = 9,
    renderIdle = 10, ///< values: why the take was given up, when it failed
    renderRecording = 11,
    renderFileReady = 12, ///< values: the take's full path
    soundStarted = 13,    ///< values: the note number. Sent on the audio thread.
    soundStopped = 14,    ///< Sent on the audio thread.
    bankImageChanged = 15,
    samplesReloaded = 16,
    sampleViewWindow = 17, ///< values: start and end in seconds, zoom ratio
    packRunChanged = 18    ///< a pack's export or import began or ended
};

/** What travels on the bus. One that carries only numbers is built without allocating. */
struct ZOR_Message
{
    MessageType type;
    std::array<juce::var, 3> values{};
};

/** A receiver. It switches on the type first: a synchronous listener can be called on the audio thread or on a
    worker, and must return at once from every type that it does not handle. */
class ZOR_MessageListener
{
public:
    virtual ~ZOR_MessageListener() = default;
    virtual void messageReceived(const ZOR_Message& message) = 0;
};
