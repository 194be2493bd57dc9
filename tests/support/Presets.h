#pragma once

#include "params/Param.h"
#include "presets/PresetManager.h"

/** Preset files made by hand, and what the manager lists. */
namespace test
{
/** Writes `xml` as a binary block, and returns `file`. */
juce::File writeBlock(const juce::File& file, const juce::String& xml);

/** A preset whose uuid is "bank/name". `children` is XML that follows its info element. */
juce::File writePreset(const juce::String& bank, const juce::String& name, const juce::String& children = {});

juce::String parameterXml(Param index, const juce::String& value);

/** The filtered list, each row as "bank/name". */
std::vector<std::string> listedPresets(const ZOR_PresetManager& presets);
} // namespace test
