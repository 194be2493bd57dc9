/*
 * Finds the zoomed content of the main window by searching the open top-level windows, and reads
 * the zoom off that same component. Each call searches afresh, so no pointer outlives a closed
 * window.
 */
#include "ui/controls/Zoom.h"

#include "interfaces/EditorInterface.h"

namespace zor
{
juce::Component* zoomedContent()
{
    for (int index = 0; index < juce::TopLevelWindow::getNumTopLevelWindows(); ++index)
        if (auto* window = dynamic_cast<juce::DocumentWindow*>(juce::TopLevelWindow::getTopLevelWindow(index)))
            if (auto* editor = dynamic_cast<ZOR_EditorInterface*>(window->getContentComponent()))
                return editor->getPopupParent();
    return nullptr;
}

float windowZoom()
{
    const auto* content = zoomedContent();
    return content != nullptr ? juce::Component::getApproximateScaleFactorForComponent(content) : 1.0f;
}
} // namespace zor
