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
    static constexpr float kSmallestZoom = 0.5f;
    static constexpr float kLargestZoom = 2.0f;

    /** The editor's size at a zoom: the design's, truncated. */
    static juce::Rectangle<int> sizeAt(float zoom);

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

    /** The zoom that the user chose, which is kept for a larger screen: it is shown as it is where it fits, else at
        the largest that does. A size that the user or the window manager gives the window is a new choice, which is
        saved when the editor goes. */
    void setZoomFactor(float factor) override;
    float getZoomFactor() override;

    /** Takes the size of the zoom chosen, or of the largest that fits on the screen. */
    void showChosenZoom();

    void paint(juce::Graphics& g) override { g.fillAll(kColourBackground); }
    void paintOverChildren(juce::Graphics&) override { juce::NullCheckedInvocation::invoke(onPainted); }
    void resized() override;

    /** Set it before the editor is shown. With OpenGL it is called on the render thread. */
    std::function<void()> onPainted;

    /** Set by the window: the largest zoom at which it fits on its screen, and what it does once the editor has
        taken the size of a zoom (it keeps itself on that screen). */
    std::function<float()> largestZoomOnScreen;
    std::function<void()> onZoomShown;

private:
    void attachOpenGl();
    float largestZoom() const;

    TesmoAudioProcessor& audioProcessor;
    zor::SharedLookAndFeel lookAndFeel;
    std::vector<ZOR_Component*> animatedComponents;
    std::unique_ptr<TSMainWindow> mainWindow;
    std::unique_ptr<juce::OpenGLContext> openGLContext;
    juce::Rectangle<int> sizeTakenForZoom;
};
