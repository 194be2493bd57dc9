#pragma once

#include "interfaces/EditorInterface.h"
#include "ui/controls/Overlay.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace zor
{
/** The overlays that cover a window, the last on top. They fade in and out, and the displays rest beneath them. */
class PanelStack
{
public:
    enum class Kind
    {
        welcome,
        presetBrowser,
        dialog
    };

    PanelStack(juce::Component& coveredWindow, ZOR_EditorInterface& owner) : window(coveredWindow), editor(owner) {}

    void pushPanel(std::unique_ptr<Overlay> panel, Kind kind, int y);

    /** Deletes the top panel if it is of this kind, and tells whether it was. */
    bool popPanel(Kind kind);

    bool isEmpty() const { return panels.empty(); }
    bool isOnTop(Kind kind) const { return !isEmpty() && panels.back().kind == kind; }

private:
    struct Entry
    {
        std::unique_ptr<Overlay> panel;
        Kind kind;
    };

    juce::Component& window;
    ZOR_EditorInterface& editor;
    std::vector<Entry> panels;
};
} // namespace zor
