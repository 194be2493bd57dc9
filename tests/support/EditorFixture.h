#pragma once

#include "interfaces/EditorInterface.h"
#include "support/Instrument.h"
#include "support/Mouse.h"
#include "support/Sandbox.h"
#include "support/VirtualDisplay.h"
#include "ui/controls/Help.h"
#include "ui/controls/LookAndFeel.h"

#include <gtest/gtest.h>

namespace test
{
/** The first component below `parent` that is a `Type` and, if `name` is given, has it as its name or its title. A
    bound control's title is its parameter's long name. Throws when there is none. */
template <typename Type = juce::Component>
Type& findChild(juce::Component& parent, const juce::String& name = {})
{
    std::vector<juce::Component*> queue{&parent};
    for (size_t next = 0; next < queue.size(); ++next)
        for (auto* child : queue[next]->getChildren())
        {
            auto* match = dynamic_cast<Type*>(child);
            if (match != nullptr && (name.isEmpty() || child->getName() == name || child->getTitle() == name))
                return *match;
            queue.push_back(child);
        }
    throw std::runtime_error("No such component: " + name.toStdString());
}

/** What an interface test stands on: the real processor behind a small editor, and an empty window of the design
    size on a virtual display. Hand `editor` to a component, `show` it and work it with `mouse`. */
class EditorFixture : public testing::Test, public ZOR_EditorInterface
{
    struct NeedsDisplay
    {
        NeedsDisplay() { useVirtualDisplay(); }
    };

    struct Window : juce::Component
    {
        void paint(juce::Graphics& g) override { g.fillAll(kColourBackground); }
    };

    NeedsDisplay display;
    zor::SharedLookAndFeel lookAndFeel;
    std::vector<ZOR_Component*> animated;
    float zoom = 1.0f;

public:
    EditorFixture()
    {
        // In the corner, clear of the display's own pointer, and unknown to the window manager.
        window.setBounds(0, 0, 960, 700);
        window.setOpaque(true);
        window.setVisible(true);
        window.addToDesktop(juce::ComponentPeer::windowIsTemporary);
        window.getPeer()->grabFocus(); // a pop-up menu closes itself when the program is not in front
        instrument.processor->getDisplays().setWatched(true);
    }

    ~EditorFixture() override { juce::PopupMenu::dismissAllActiveMenus(); }

    /** Puts a component into the window, where it is unless `bounds` says otherwise. */
    void show(juce::Component& component, std::optional<juce::Rectangle<int>> bounds = {})
    {
        component.setBounds(bounds.value_or(component.getBounds()));
        window.addAndMakeVisible(component);
    }

    ZOR_Parameter& parameter(Param index) { return instrument.parameter(index); }

    /** Picks an item of the open pop-up menu with the keyboard; the first that can be picked is 0. */
    static void chooseMenuItem(int index)
    {
        ASSERT_TRUE(pumpUntil([] { return juce::Component::getCurrentlyModalComponent() != nullptr; }));
        auto& menu = *juce::Component::getCurrentlyModalComponent();
        for (int step = 0; step <= index; ++step)
            menu.keyPressed(juce::KeyPress(juce::KeyPress::downKey));
        menu.keyPressed(juce::KeyPress(juce::KeyPress::returnKey));
        pumpMessages();
    }

    /** Closes the message box that comes up, and gives what it said; nothing when none comes. */
    static juce::String takeNotice()
    {
        juce::AlertWindow* box = nullptr;
        const auto isUp = [&]
        { return (box = dynamic_cast<juce::AlertWindow*>(juce::Component::getCurrentlyModalComponent())) != nullptr; };
        if (!pumpUntil(isUp))
            return {};

        auto text = findChild<juce::Label>(*box).getText();
        box->exitModalState(0);
        pumpMessages();
        return text;
    }

    /** A component as it looks in the window, with all that lies under and over it. */
    juce::Image snapshot(juce::Component& component, float scale = 1.0f)
    {
        return window.createComponentSnapshot(window.getLocalArea(&component, component.getLocalBounds()), true, scale);
    }

    juce::Colour colourAt(juce::Component& component, int x, int y) { return snapshot(component).getPixelAt(x, y); }

    /** For looking at by eye: writes `name`.png into the folder that QUARVO_SNAPSHOTS names, if it is set. */
    void saveSnapshot(juce::Component& component, const juce::String& name, float scale = 1.0f)
    {
        if (const char* folder = std::getenv("QUARVO_SNAPSHOTS"))
        {
            juce::MemoryOutputStream png;
            juce::PNGImageFormat().writeImageToStream(snapshot(component, scale), png);
            juce::File(folder).getChildFile(name + ".png").replaceWithData(png.getData(), png.getDataSize());
        }
    }

    TesmoAudioProcessor& getProcessor() override { return *instrument.processor; }
    ZOR_ProcessorInterface& getProcessorInterface() override { return *instrument.processor; }
    juce::Component* getPopupParent() override { return &window; }
    void registerAnimatedComponent(ZOR_Component& component) override { animated.push_back(&component); }
    void startAnimatedComponents() override { std::ranges::for_each(animated, &ZOR_Component::startAnimation); }
    void stopAnimatedComponents() override { std::ranges::for_each(animated, &ZOR_Component::stopAnimation); }
    void showHelp(Help tip, bool) override { shownHelp = tip; }
    void hideHelp() override { shownHelp = Help::none; }
    void setZoomFactor(float factor) override { zoom = factor; }
    float getZoomFactor() override { return zoom; }

    juce::Image createEditorSnapshot(int x, int y, int width, int height) override
    {
        return window.createComponentSnapshot({x, y, width, height});
    }

    ZOR_EditorInterface& editor = *this;
    Instrument instrument;
    Window window;
    Mouse mouse;
    Help shownHelp = Help::none;
};
} // namespace test
