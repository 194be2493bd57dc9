#pragma once

#include "ui/controls/TextFields.h"
#include "ui/controls/buttons/Button.h"

namespace zor
{
/** The name field and the "save" and "cancel" buttons that the save-as dialog and the new-bank overlay share.
    Return and Escape in the field act as the buttons do. The owner places the three. */
struct NameForm
{
    NameForm(juce::Component& owner, const std::function<void()>& onSave, const std::function<void()>& onCancel,
             const juce::String& hint = {});

    /** Lets the user type over the name at once. Does nothing while the form is not on the screen. */
    void focus();

    NameField nameEditor;
    ZOR_Button saveButton{"save"};
    ZOR_Button cancelButton{"cancel"};
};
} // namespace zor
