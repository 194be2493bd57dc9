#pragma once

#include "interfaces/EditorInterface.h"
#include "library/SampleDescriptor.h"
#include "ui/controls/looks/ComboBoxLooks.h"

/** Names the sampler's sample. A click opens the browser or the classic menu, which is built only then; the arrow
    keys step through the library. */
class ZOR_SampleComboBox : public juce::ComboBox
{
public:
    explicit ZOR_SampleComboBox(ZOR_EditorInterface& owner);
    ~ZOR_SampleComboBox() override { setLookAndFeel(nullptr); }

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
    void paint(juce::Graphics&) override {} // the label is all that there is

    juce::PopupMenu::Item itemFor(const juce::String& text, const juce::String& uuid);
    juce::PopupMenu buildRecentMenu();
    void step(int direction);

    ZOR_EditorInterface& editor;
    ZOR_SampleComboboxLnF look;
    juce::String shownUuid;
};
