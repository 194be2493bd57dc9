#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace zor
{
/** What is shown over the window or a part of it, and has the keys while it shows: a panel, a dialog in the window,
    an editor over a list. Message thread.

    Shown, it takes the keys from what lies behind it, unless one of its own parts has them already, and takes them
    back for the part that had them last whenever something that it covers gets them, as a closing menu hands them
    back to the list it opened from. What lies beside it keeps the keys that a click gives it.
    The Tab key moves them among its own parts only. A key that none of them uses ends here, so that nothing behind
    acts on it, unless the window plays it: the note and octave keys go on to the window. Hidden or removed, it leaves
    the keys to its parent, as the framework does. */
class Overlay : public juce::Component
{
public:
    Overlay();
    ~Overlay() override;

    /** Derived overlays take their own keys first, and hand the rest to this. */
    bool keyPressed(const juce::KeyPress& key) override;

    /** Whether `other` lies behind this: in its parent, under it, and not in this or in anything in front of it. */
    bool covers(const juce::Component& other) const;

private:
    struct Watch final : juce::ComponentListener, juce::FocusChangeListener
    {
        explicit Watch(Overlay& watched) : overlay(watched) {}
        void componentVisibilityChanged(juce::Component&) override { overlay.takeKeys(); }
        void componentParentHierarchyChanged(juce::Component&) override { overlay.takeKeys(); }
        void globalFocusChanged(juce::Component* focused) override;
        Overlay& overlay;
    };

    std::unique_ptr<juce::ComponentTraverser> createKeyboardFocusTraverser() override;
    void takeKeys();
    void takeKeysBack();
    void moveKeysOn(bool forwards);

    Watch watch{*this};
    SafePointer<juce::Component> lastPart;
};
} // namespace zor
