#pragma once

#include "bus/MessageBroadcaster.h"
#include "interfaces/ModuleIds.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>
#include <vector>

class ZOR_Module_DSP;
class ZOR_Sample;
class ZOR_SampleManager;
struct ZOR_SampleDescriptor;

/** The engine as the processor, the managers and the interface see it. It broadcasts what happens to the sampler's
    sample, and `soundStarted` and `soundStopped`. */
class ZOR_LevelManagerInterface : public ZOR_MessageBroadcaster
{
public:
    // Audio thread. Offsets count frames from the start of the next sub-block; velocities run from 0 to 1.
    virtual void noteOn(int note, int sampleOffset, float velocity) = 0;
    virtual void noteOff(int note, int sampleOffset) = 0;
    virtual void pitchBend(int wheelPosition) = 0;
    virtual void setHostTempo(float bpm) = 0;

    /** Fills `out`, which has one or two channels and at most kMaxSubBlockFrames frames. Returns false when the
        voice rests: `out` is then silent and the modules' outputs mean nothing. */
    virtual bool processSubBlock(juce::AudioBuffer<float>& out) = 0;

    /** The frames that a module's output held in the last sub-block. */
    virtual const float* getModuleOutput(Module module, int outputIndex) const = 0;

    /** Adds the sample preview to a whole device block. */
    virtual void mixPreview(juce::AudioBuffer<float>& out) = 0;

    // Only while no sub-block renders: before the device starts, or with processing suspended.
    virtual void prepareModules(float sampleRate) = 0;
    virtual void resetAllModules() = 0;

    // Any thread. Changes reach the modules between sub-blocks.
    virtual void allNotesOff() = 0;
    virtual void setModuleParameter(Module module, int paramIndex, float value, float normalisedValue) = 0;
    virtual float getModuleDisplayValue(Module module, DisplayValue id) const = 0;
    virtual ZOR_Module_DSP* getModule(Module module) const = 0;
    virtual void setSwitch(EngineSwitch which, bool on) = 0;
    virtual void setVmoxMode(int mode) = 0;
    virtual void setSamplerEnvelopeBypass(bool bypass) = 0;
    virtual void setVelocityEnabled(bool enabled) = 0;
    virtual bool isVelocityEnabled() const = 0;
    virtual void setFlMode(bool enabled) = 0;
    virtual bool isFlModeEnabled() const = 0;
    static constexpr int kDefaultFlOctaveShift = -3;
    virtual void setFlOctaveShift(int octaves) = 0;
    virtual int getFlOctaveShift() const = 0;

    // The sampler's sample: the message thread or the preset worker. With `notify` the listeners hear of a new
    // sample later, on the message thread; without it at once, on the caller's.
    static constexpr int kStoredRootNote = -1;
    virtual bool setSample(std::shared_ptr<ZOR_Sample> sample, bool notify) = 0;
    virtual bool selectSampleByUuid(const juce::String& uuid, int midiNote, bool notify) = 0;
    virtual void clearSample(bool notify) = 0;
    virtual bool hasSample() const = 0;
    virtual std::shared_ptr<ZOR_Sample> getCurrentSample() const = 0;
    virtual std::unique_ptr<juce::XmlElement> createSampleXml() const = 0;
    virtual float getSamplerPlayPosition() const = 0;

    // The sample's root note: message thread.
    virtual void setRootNote(int pitchClass, int octave) = 0;
    virtual int getRootMidiNote() const = 0;
    virtual float getCurrentSamplePitch() const = 0;

    // The library: message thread.
    virtual ZOR_SampleManager& getSampleManager() = 0;
    virtual std::vector<std::shared_ptr<ZOR_Sample>> addSampleFiles(const juce::StringArray& paths,
                                                                    bool selectFirst) = 0;
    virtual ZOR_SampleDescriptor findSampleByUuid(const juce::String& uuid) const = 0;
    virtual juce::StringArray getTagNames() const = 0;

    // The preview: message thread.
    virtual void previewSampleFile(const juce::File& file, double seconds) = 0;
    virtual void previewCurrentSample() = 0;
    virtual void stopPreview() = 0;
    virtual bool isPreviewPlaying() const = 0;
    virtual double getPreviewPosition() const = 0;
    virtual void setPreviewEnabled(bool enabled) = 0;
    virtual bool isPreviewEnabled() const = 0;
};
