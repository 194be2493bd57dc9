#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The message boxes of the preset browser. They have one "OK" button, and the calls return at once. */
namespace zor
{
inline void showNotice(const juce::String& title, const juce::String& text)
{
    juce::NativeMessageBox::showMessageBoxAsync(juce::MessageBoxIconType::InfoIcon, title, text);
}

inline void showProblem(const juce::String& text)
{
    showNotice("Oops!", text);
}

inline void showFailure(const juce::String& whatFailed, const juce::Result& reason)
{
    showProblem(whatFailed + " " + reason.getErrorMessage() + ".");
}
} // namespace zor
