/*
 * Ties the waveform, the layers drawn over it and the controls around it to one editor interface.
 * The playhead, marker and stretch layers are all given the same waveform view, so that they can
 * share its axis. Parameter bindings, message subscriptions and a timer bring changes in from
 * outside, while the drag-and-drop handlers and the file prompt bring in files.
 */
#pragma once

#include "ui/controls/Prompts.h"
#include "ui/controls/bound/ImageParameterButton.h"
#include "ui/samples/editor/DropProgress.h"
#include "ui/samples/editor/MarkerDisplays.h"
#include "ui/samples/editor/PlayPositionOverlay.h"
#include "ui/samples/editor/SampleComboBox.h"
#include "ui/samples/editor/SampleEditorOverlay.h"
#include "ui/samples/editor/StretchOverlay.h"

class ZOR_SampleBrowserPanel;

/** The upper half of the sampler page. It keeps the sample box, the waveform and its layers in step with the
    sampler's sample, and takes in the files that are chosen or dropped. */
class ZOR_SampleEditor : public juce::Component,
                         public juce::FileDragAndDropTarget,
                         public juce::ActionBroadcaster,
                         private ZOR_MessageListener,
                         private juce::Timer
{
public:
    explicit ZOR_SampleEditor(ZOR_EditorInterface& owner);
    /* Needs its body where ZOR_SampleBrowserPanel is a complete type: the class is only
       forward-declared here, and the unique_ptr has to delete it. */
    ~ZOR_SampleEditor() override;

    void refreshSampleView();
    void loadSampleByUuid(const juce::String& uuid);
    void loadRecentSample(const ZOR_SampleDescriptor& recent);
    void clearCurrentSample();
    void importSamplesWithChooser();

    bool isInterestedInFileDrag(const juce::StringArray& paths) override;
    void filesDropped(const juce::StringArray& paths, int, int) override;

private:
    void fileDragEnter(const juce::StringArray&, int, int) override
    {
        setMouseCursor(juce::MouseCursor::CopyingCursor);
    }
    void fileDragExit(const juce::StringArray&) override { setMouseCursor(juce::MouseCursor::NormalCursor); }
    void messageReceived(const ZOR_Message& message) override;
    void timerCallback() override;

    void placeChildren();
    void connectChildren();
    bool openBrowserFromSampleBox();
    void createBrowserPanel();
    void modeChanged(const zor::ParameterBinding& changed, zor::ParameterBinding& other);
    void takeIn(const juce::StringArray& paths);
    void relocateMissingSample();
    void forgetMissingSample();

    ZOR_EditorInterface& editor;
    /* Stands before the overlays because their initialisers take it by reference and members are
       built in the order of declaration. On destruction it also outlives them. */
    ZOR_WaveformView waveformView{editor};
    ZOR_PlayPositionOverlay playPositionOverlay{editor, waveformView};
    ZOR_SampleEditorOverlay markerOverlay{editor, waveformView};
    ZOR_StretchOverlay stretchOverlay{editor, waveformView};
    ZOR_SampleComboBox sampleBox{editor};
    ZOR_ImageParameterButton loopButton, trackButton, stretchButton, saveToFactoryButton;
    zor::MarkerDisplays markerDisplays{editor};
    zor::DropProgress dropProgress{editor.getSampleManager().getImportTask()};
    zor::FilePrompt filePrompt;
    std::unique_ptr<ZOR_SampleBrowserPanel> browserPanel;

    zor::ParameterBinding loopOn, stretchOn;
    /* Declared last and so destroyed first, while the child components above still exist. */
    MessageSubscription engineMessages, presetMessages, libraryMessages;
};
