#pragma once

#include <juce_core/juce_core.h>

#include <string_view>

/** What a sample's name says about its sound. Both take the name in lower case. */
namespace zor
{
/** One of kSampleTypes, or empty. */
juce::String typeFromName(std::string_view name);

/** Some of kSoundStyles, in their order. */
juce::StringArray tagsFromName(std::string_view name);
} // namespace zor
