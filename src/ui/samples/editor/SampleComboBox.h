#pragma once

#include "interfaces/EditorInterface.h"
#include "library/SampleDescriptor.h"
#include "ui/controls/looks/ComboBoxLooks.h"

/** Names the sampler's sample. A click opens the browser or the classic menu, which is built only then. While it has
    the keyboard focus, which it shows with a ring, the up and down keys step through the library. Message thread. */
class ZOR_SampleComboBox : public juce::ComboBox
{
public:
    explicit ZOR_SampleComboBox(ZOR_EditorInterface& owner);
    ~ZOR_SampleComboBox() override;

    /** Returns true when it has opened the browser, and the menu is to stay closed. */
    std::function<bool()> openBrowser;

    std::function<void(const juce::String& uuid)> onChooseSample;
    std::function<void(const ZOR_SampleDescriptor& recent)> onChooseRecent;
    std::function<void()> onClearSample;
    std::function<void()> onImportSamples;

    void showSample(const juce::String& text, const juce::String& uuid);

    /** Each entry carries its own action and its sample's uuid. */
    juce::PopupMenu buildPopMenu();

    void showPopup() override;
    bool keyPressed(const juce::KeyPress& key) override;

private:
    /** A click anywhere else takes the keys from the box. Most of what lies around it, the waveform, the markers and
        the displays among them, never asks for the keys, and the framework would leave them here. */
    struct ClickElsewhere final : juce::MouseListener
    {
        explicit ClickElsewhere(ZOR_SampleComboBox& owner) : box(owner) {}
        void mouseDown(const juce::MouseEvent& event) override;
        ZOR_SampleComboBox& box;
    };

    void paint(juce::Graphics& g) override;
    void focusGained(FocusChangeType cause) override;
    void focusLost(FocusChangeType cause) override;

    juce::PopupMenu::Item itemFor(const juce::String& text, const juce::String& uuid);
    juce::PopupMenu buildRecentMenu();
    void step(int direction);

    ZOR_EditorInterface& editor;
    ZOR_SampleComboboxLnF look;
    juce::String shownUuid;
    ClickElsewhere clickElsewhere{*this};
};
