#pragma once

#include "interfaces/EditorInterface.h"
#include "processor/AudioProcessor.h"
#include "ui/controls/LookAndFeel.h"

class TSMainWindow;

namespace juce
{
class OpenGLContext;
}

/** The shell around the main window: it zooms it, and is its way to the processor. Message thread. */
class TesmoAudioProcessorEditor : public juce::AudioProcessorEditor, public ZOR_EditorInterface
{
public:
    explicit TesmoAudioProcessorEditor(TesmoAudioProcessor& owner);
    ~TesmoAudioProcessorEditor() override;

    TesmoAudioProcessor& getProcessor() override { return audioProcessor; }
    ZOR_ProcessorInterface& getProcessorInterface() override { return audioProcessor; }
    juce::Component* getPopupParent() override;

    void registerAnimatedComponent(ZOR_Component& component) override { animatedComponents.push_back(&component); }
    void startAnimatedComponents() override;
    void stopAnimatedComponents() override;

    juce::Image createEditorSnapshot(int x, int y, int width, int height) override;
    void showHelp(Help tip, bool fadeIn) override;
    void hideHelp() override;
    void setZoomFactor(float factor) override;
    float getZoomFactor() override;

    void paint(juce::Graphics& g) override { g.fillAll(kColourBackground); }
    void paintOverChildren(juce::Graphics&) override { juce::NullCheckedInvocation::invoke(onPainted); }
    void resized() override;

    /** Set it before the editor is shown. With OpenGL it is called on the render thread. */
    std::function<void()> onPainted;

private:
    void attachOpenGl();

    TesmoAudioProcessor& audioProcessor;
    zor::SharedLookAndFeel lookAndFeel;
    std::vector<ZOR_Component*> animatedComponents;
    std::unique_ptr<TSMainWindow> mainWindow;
    std::unique_ptr<juce::OpenGLContext> openGLContext;
};
