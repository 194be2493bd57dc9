#pragma once

#include "ui/controls/Overlay.h"
#include "ui/presets/NameForm.h"

/** The form that covers the tag cloud while the user names a new bank. It fades away after either button. */
class ZOR_NewBankOverlay : public zor::Overlay
{
public:
    explicit ZOR_NewBankOverlay(std::function<void(const juce::String& name)> onSave);

    void fadeIn();

private:
    void paint(juce::Graphics& g) override;
    void resized() override;
    void visibilityChanged() override { form.focus(); }

    void save();
    void fadeOut();

    const std::function<void(const juce::String&)> saveName;
    zor::NameForm form{*this, [this] { save(); }, [this] { fadeOut(); }, "New Patch Pack Name"};
};
