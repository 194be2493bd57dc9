#pragma once

#include "platform/Desktop.h"
#include "ui/controls/HoverHelp.h"

/** An invisible area from which a file is dragged into another program. */
class TSDraggableWaveFile : public juce::Component, private zor::HoverHelp
{
public:
    explicit TSDraggableWaveFile(ZOR_EditorInterface& editor) : HoverHelp(*this, &editor, Help::recordDone) {}

    juce::File file;

private:
    void mouseDrag(const juce::MouseEvent&) override
    {
        if (std::exchange(dragging, true))
            return;

        setMouseCursor(juce::MouseCursor::CopyingCursor);
        if (file.existsAsFile())
            juce::DragAndDropContainer::performExternalDragDropOfFiles({zor::nameForExternalDrag(file)}, false, this);
    }

    void mouseUp(const juce::MouseEvent&) override
    {
        dragging = false;
        setMouseCursor(juce::MouseCursor::NormalCursor);
    }

    bool dragging = false;
};
