#pragma once

#include "engine/SamplePreviewPlayer.h"
#include "engine/VoicePatch.h"
#include "interfaces/LevelManagerInterface.h"
#include "library/SampleManager.h"

/** The engine: one voice, its sample and the sample preview. The interface says which thread may call what.

    The voice renders while it is active and for a short tail afterwards, in which the delays and filters empty;
    then it rests until the next note. */
class ZOR_LevelManager_Tesmo final : public ZOR_LevelManagerInterface, public ZOR_MessageListener
{
public:
    ZOR_LevelManager_Tesmo();
    ~ZOR_LevelManager_Tesmo() override;

    /** Blocks until the distortion's circuit tables, which `prepareModules` asks for, are in place. For rendering
        offline: a live engine never waits for them. */
    void waitForCircuitTables();

    /** Listens to the preset manager. */
    void messageReceived(const ZOR_Message& message) override;

    void noteOn(int note, int sampleOffset, float velocity) override;
    void noteOff(int note, int sampleOffset) override;
    void pitchBend(int wheelPosition) override;
    void setHostTempo(float bpm) override;
    bool processSubBlock(juce::AudioBuffer<float>& out) override;
    const float* getModuleOutput(Module module, int outputIndex) const override;
    void prepareModules(float sampleRate) override;
    void resetAllModules() override;
    void allNotesOff() override;
    void setModuleParameter(Module module, int paramIndex, float value, float normalisedValue) override;
    float getModuleDisplayValue(Module module, DisplayValue id) const override;
    ZOR_Module_DSP* getModule(Module module) const override;
    void setSwitch(EngineSwitch which, bool on) override;
    void setVmoxMode(int mode) override;
    void setSamplerEnvelopeBypass(bool bypass) override;
    void setVelocityEnabled(bool enabled) override;
    bool isVelocityEnabled() const override;
    void setFlMode(bool enabled) override;
    bool isFlModeEnabled() const override;
    void setFlOctaveShift(int octaves) override;
    int getFlOctaveShift() const override;

    // The sample, the library and the preview, in LevelManagerSamples.cpp.
    bool setSample(std::shared_ptr<ZOR_Sample> sample, bool notify) override;
    bool selectSampleByUuid(const juce::String& uuid, int midiNote, bool notify) override;
    void clearSample(bool notify) override;
    bool hasSample() const override;
    std::shared_ptr<ZOR_Sample> getCurrentSample() const override;
    std::unique_ptr<juce::XmlElement> createSampleXml() const override;
    float getSamplerPlayPosition() const override;
    void setRootNote(int pitchClass, int octave) override;
    int getRootMidiNote() const override;
    float getCurrentSamplePitch() const override;
    ZOR_SampleManager& getSampleManager() override;
    std::vector<std::shared_ptr<ZOR_Sample>> addSampleFiles(const juce::StringArray& paths, bool selectFirst) override;
    ZOR_SampleDescriptor findSampleByUuid(const juce::String& uuid) const override;
    juce::StringArray getTagNames() const override;
    void previewSampleFile(const juce::File& file, double seconds) override;
    void previewCurrentSample() override;
    void stopPreview() override;
    bool isPreviewPlaying() const override;
    double getPreviewPosition() const override;
    void setPreviewEnabled(bool enabled) override;
    bool isPreviewEnabled() const override;
    void mixPreview(juce::AudioBuffer<float>& out) override;

private:
    using ReleaseOrder = ZOR_KeyboardFollow::ReleaseOrder;

    void applyRequestedRelease();
    void fadeTail(juce::AudioBuffer<float>& out);
    void announce(bool isActive);

    ZOR_SampleManager sampleManager;
    std::atomic<int> requestedRootNote{kStoredRootNote}; ///< for the sample that was asked for last
    ZOR_SamplePreviewPlayer previewPlayer;
    zor::VoicePatch voice;
    float sampleRate = ZOR_Module_DSP::kInitialSampleRate;

    int latestNote = ZOR_KeyboardFollow::kNoNote;
    std::atomic<bool> sounding{false}; ///< between `soundStarted` and `soundStopped`
    int tailRemaining = 0;

    std::atomic<bool> allNotesOffRequested{false};
    std::atomic<bool> noteModeChanged{false};
    std::atomic<bool> velocityEnabled{false};
    std::atomic<bool> flMode{false};
    std::atomic<int> flOctaveShift{kDefaultFlOctaveShift};
};
