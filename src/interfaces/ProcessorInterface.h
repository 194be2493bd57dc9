#pragma once

class ZOR_AudioFileRender;
class ZOR_BankExportManager;
class ZOR_LevelManagerInterface;
class ZOR_ModelManager;
class ZOR_ParameterManager;
class ZOR_PresetManager;
class ZOR_SampleManager;

namespace zor
{
class TriggeredScope;
}

/** The audio processor as its managers see it. What the getters return lives as long as the processor, and any
    thread may ask for it. */
class ZOR_ProcessorInterface
{
public:
    virtual ~ZOR_ProcessorInterface() = default;

    virtual ZOR_ModelManager& getModelManager() = 0;
    virtual ZOR_ParameterManager& getParameterManager() = 0;
    virtual ZOR_LevelManagerInterface& getLevelManager() = 0;
    virtual ZOR_SampleManager& getSampleManager() = 0;
    virtual ZOR_PresetManager& getPresetManager() = 0;
    virtual ZOR_BankExportManager& getBankExportManager() = 0;
    virtual ZOR_AudioFileRender& getAudioFileRender() = 0;
    virtual zor::TriggeredScope& getScope() = 0;
    virtual bool isSpectrumEnabled() const = 0;

    /** Once this has returned with `true`, the audio thread leaves the engine alone. Never call it from there. */
    virtual void suspendProcessing(bool shouldBeSuspended) = 0;
    virtual bool isSuspended() const = 0;
};
