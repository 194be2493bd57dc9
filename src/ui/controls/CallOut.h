#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace zor
{
/** Fades in a call-out box beside `button`, inside `window`. The box owns `content`; a click outside closes it and
    goes no further. */
juce::CallOutBox& launchCallOut(std::unique_ptr<juce::Component> content, const juce::Component& button,
                                juce::Component& window);
} // namespace zor
