#pragma once

#include <juce_core/juce_core.h>

#include <string_view>

namespace zor
{
/** Parses JSON that may be damaged. Gives a void value for text that is not well-formed UTF-8 JSON, and for what the
    framework's parser cannot take: very deep nesting, or a number with too many digits. */
juce::var parseUntrustedJson(std::string_view text);
} // namespace zor
