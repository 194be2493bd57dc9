#pragma once

#include "platform/Desktop.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** An invisible area from which a file is dragged into another program. It has no help of its own. */
class TSDraggableWaveFile : public juce::Component
{
public:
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
