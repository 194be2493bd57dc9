/*
 * Turns the note recorder's messages into what the strip shows: a caption, an icon, an area to
 * drag from and a cross. A click only asks the recorder for something; the state changes when its
 * answer comes back through messageReceived and setState. That state is held in recordButton
 * alone, where the caption, the painting and the cross's handler read it.
 */
#include "ui/main/top/FileRenderControl.h"

#include "recording/AudioFileRender.h"
#include "ui/controls/Prompts.h"
#include "ui/controls/Text.h"

namespace
{
// Indexed by the value of RecordState, like the help texts of the button.
constexpr std::array kCaptionByState{"Sample", "Waiting...", "Recording", "Drag File"};
}

TSFileRenderControl::TSFileRenderControl(ZOR_EditorInterface& editor)
    : recordButton(editor), recorderMessages(editor.getAudioFileRender(), *this, Delivery::asynchronous)
{
    setSize(110, 30);
    recordButton.setBounds(getLocalBounds().withX(4));
    dragSource.setBounds(getLocalBounds().withPosition(10, 5));
    discardButton.setBounds(getWidth() - 16, 9, 12, 12);

    addAndMakeVisible(recordButton);
    addChildComponent(dragSource);
    // Added last, so that it lies in front of the drag area, which would otherwise take the clicks
    // meant for it.
    addChildComponent(discardButton);
    recordButton.addMouseListener(this, false);
    dragSource.addMouseListener(this, false);

    auto& recorder = editor.getAudioFileRender();
    recordButton.onClick = [&recorder] { recorder.toggleRecording(); };
    // While the next take waits or records, the last one stays on offer, and the cross is for the next one.
    discardButton.onClick = [this, &recorder]
    {
        if (recordButton.getRecordState() == RecordState::fileReady)
            recorder.discardTake();
        else
            recorder.cancelTake();
    };
}

juce::String TSFileRenderControl::getCaption() const
{
    return kCaptionByState[static_cast<size_t>(recordButton.getRecordState())];
}

void TSFileRenderControl::messageReceived(const ZOR_Message& message)
{
    // The first value means a different thing for each type: the path of the take when a file is
    // ready, the reason for a failure on idle. On idle, empty text means that there is nothing to
    // report.
    const auto text = message.values[0].toString();
    switch (message.type)
    {
        case MessageType::renderWaiting: setState(RecordState::waiting); break;
        case MessageType::renderRecording: setState(RecordState::recording); break;
        case MessageType::renderFileReady:
            // The file is set first, so the drag area already holds the new take when setState
            // shows it.
            dragSource.file = text;
            setState(RecordState::fileReady);
            break;
        case MessageType::renderIdle:
            setState(RecordState::idle);
            if (text.isNotEmpty())
                zor::showNotice("Recording failed", text, juce::MessageBoxIconType::WarningIcon);
            break;
        default: break;
    }
}

void TSFileRenderControl::setState(RecordState state)
{
    recordButton.setRecordState(state);

    // The last take stays on offer while the next one is awaited and recorded, until that one takes its place.
    if (state == RecordState::fileReady || state == RecordState::idle)
    {
        // Waiting and recording leave both as they were, so during a first take there is neither a
        // drag area nor a cross.
        dragSource.setVisible(state == RecordState::fileReady);
        discardButton.setVisible(state == RecordState::fileReady);
    }
    repaint();
}

void TSFileRenderControl::paint(juce::Graphics& g)
{
    const bool isHovered = recordButton.isMouseOver() || dragSource.isMouseOver();
    const bool fileIsReady = recordButton.getRecordState() == RecordState::fileReady;

    if (fileIsReady)
    {
        g.setColour(kGlowFill.brighten(kColourPanel, isHovered, false));
        g.fillRoundedRectangle(getLocalBounds().withTrimmedLeft(10).reduced(0, 5).toFloat(), kCornerSize);
    }

    // The caption starts clear of the icon. The button sits at x = 4, so the document icon ends at
    // 4 + 10 + 16 = 30 and the text begins at 36; the cassette ends at 4 + 13 = 17 and the text
    // begins at 20.
    zor::drawCaption(g, getCaption(), getLocalBounds().withLeft(fileIsReady ? 36 : 20),
                     kGlowText.brighten(kColourTextDim, isHovered, false), juce::Justification::centredLeft);
}
