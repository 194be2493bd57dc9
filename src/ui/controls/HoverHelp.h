#pragma once

#include "interfaces/EditorInterface.h"
#include "ui/controls/Help.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace zor
{
/** Shows a tip in the help line while the pointer is over a component or one of its children. Derive from it after
    the component base, or hold it as a member beside a component that is not ours. */
class HoverHelp
{
public:
    /** Without an editor, or with Help::none, the help line is left alone. */
    HoverHelp(juce::Component& component, ZOR_EditorInterface* editor, Help tip = Help::none)
        : helpIndex(tip), watcher(*this, component, editor)
    {
    }

    Help helpIndex;

private:
    class Watcher : juce::MouseListener
    {
    public:
        Watcher(const HoverHelp& owner, juce::Component& watched, ZOR_EditorInterface* helpLine)
            : help(owner), component(watched), editor(helpLine)
        {
            component.addMouseListener(this, true);
        }

        ~Watcher() override { component.removeMouseListener(this); }

    private:
        bool hasTip() const { return editor != nullptr && help.helpIndex != Help::none; }

        void mouseEnter(const juce::MouseEvent&) override
        {
            if (hasTip())
                editor->showHelp(help.helpIndex, true);
        }

        void mouseExit(const juce::MouseEvent&) override
        {
            if (hasTip())
                editor->hideHelp();
        }

        const HoverHelp& help;
        juce::Component& component;
        ZOR_EditorInterface* editor;
    };

    Watcher watcher;

    JUCE_DECLARE_NON_COPYABLE(HoverHelp)
};
} // namespace zor
