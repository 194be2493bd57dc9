#pragma once

#include "interfaces/ProcessorInterface.h"

namespace juce
{
class Component;
class Image;
} // namespace juce

class TesmoAudioProcessor;
enum class Help;

/** A display that moves on a timer, and rests while an overlay covers the window. */
class ZOR_Component
{
public:
    virtual ~ZOR_Component() = default;
    virtual void startAnimation() {}
    virtual void stopAnimation() {}
};

/** What every panel and control is given, and its only way to the rest of the program. Message thread only. */
class ZOR_EditorInterface
{
public:
    virtual ~ZOR_EditorInterface() = default;

    virtual TesmoAudioProcessor& getProcessor() = 0;
    virtual ZOR_ProcessorInterface& getProcessorInterface() = 0;

    ZOR_ParameterManager& getParameterManager() { return getProcessorInterface().getParameterManager(); }
    ZOR_SampleManager& getSampleManager() { return getProcessorInterface().getSampleManager(); }
    ZOR_LevelManagerInterface& getLevelManager() { return getProcessorInterface().getLevelManager(); }
    ZOR_PresetManager& getPresetManager() { return getProcessorInterface().getPresetManager(); }
    ZOR_ModelManager& getModelManager() { return getProcessorInterface().getModelManager(); }
    ZOR_AudioFileRender& getAudioFileRender() { return getProcessorInterface().getAudioFileRender(); }
    ZOR_BankExportManager& getBankExportManager() { return getProcessorInterface().getBankExportManager(); }

    /** The main window, which hosts value bubbles and pop-ups. Null while it is being built. */
    virtual juce::Component* getPopupParent() = 0;

    /** There is no way back: only a display that lives as long as the main window may register. */
    virtual void registerAnimatedComponent(ZOR_Component& component) = 0;
    virtual void startAnimatedComponents() = 0;
    virtual void stopAnimatedComponents() = 0;

    virtual juce::Image createEditorSnapshot(int x, int y, int width, int height) = 0;

    virtual void showHelp(Help tip, bool fadeIn) = 0;
    virtual void hideHelp() = 0;

    virtual void setZoomFactor(float factor) = 0;
    virtual float getZoomFactor() = 0;
};
