#pragma once

#include "ui/controls/Prompts.h"

/** How the preset browser says that something did not work. */
namespace zor
{
inline void showProblem(const juce::String& text)
{
    showNotice("Oops!", text);
}

inline void showFailure(const juce::String& whatFailed, const juce::Result& reason)
{
    showProblem(whatFailed + " " + reason.getErrorMessage() + ".");
}
} // namespace zor
