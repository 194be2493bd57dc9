#pragma once

#include "interfaces/ProcessorInterface.h"
#include "presets/Preset.h"

#include <memory>
#include <optional>

/** The "tesmo_preset" element: an "info" child, a "parameter" child for each stored parameter, and perhaps a
    "sample". These functions run on the caller's thread and take no lock. */
namespace zor
{
inline constexpr auto kPresetTag = "tesmo_preset";

/** Fills the name, uuid, version and favourite mark. An element that is no preset leaves the record as it is. */
void readPresetInfo(ZOR_Preset& preset, const juce::XmlElement& root);

void setPresetName(juce::XmlElement& root, const juce::String& name);
void setPresetFavourite(juce::XmlElement& root, bool favourite);

/** The uuid of the sample that a preset plays, when it has one. */
std::optional<juce::String> findSampleUuid(const juce::XmlElement& root);

/** The record's info with the engine's present values and sample. */
std::unique_ptr<juce::XmlElement> createPresetXml(ZOR_ProcessorInterface& processor, const ZOR_Preset& preset);

/** Puts a preset's values and sample into the engine and its info into the record. Parameters that it does not name
    keep their values, and without a sample of its own it leaves the sampler alone. Returns false, having changed
    nothing, for an element that is no preset. */
bool applyPresetXml(ZOR_ProcessorInterface& processor, const juce::XmlElement& root, ZOR_Preset& preset);

/** The preset that is compiled into the program. */
std::unique_ptr<juce::XmlElement> createDefaultPresetXml();
} // namespace zor
