#pragma once

#include "ui/controls/Prompts.h"

/** How the preset browser says that something did not work. */
namespace zor
{
inline void showProblem(const juce::String& text)
{
    showNotice("Oops!", text);
}
} // namespace zor
