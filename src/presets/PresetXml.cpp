/*
 * Translates between a preset's XML tree and the running engine. Saving builds a tree from the
 * record's info, the stored parameters' present values and the sample; loading walks such a tree
 * and feeds its children to the parameter and level managers. Loading depends on its order: fixed
 * values for parameters an older file may lack, then the file's own, then those that no file may
 * change, and last the pending values and the model's settings. The remaining functions read or
 * edit a tree without touching the engine.
 */
#include "presets/PresetXml.h"

#include "interfaces/LevelManagerInterface.h"
#include "params/ModelManager.h"
#include "params/ParameterManager.h"
#include "presets/BinaryXml.h"

#include <PresetData.h>

#include <cmath>

namespace zor
{
namespace
{
constexpr auto kInfoTag = "info";
constexpr auto kParameterTag = "parameter";
constexpr auto kSampleTag = "sample";

constexpr auto kName = "name";
constexpr auto kUuid = "uuid";
constexpr auto kVersion = "product_uuid";
constexpr auto kFavourite = "favorited";
constexpr auto kParameterId = "uniqueId";
constexpr auto kValue = "value";
constexpr auto kRootNote = "note";

// Stands in for an info attribute that is absent. One that is present but empty stays empty.
constexpr auto kMissingText = "error";
constexpr auto kMissingSampleUuid = "none";
constexpr int kMissingRootNote = 1;

struct FixedValue
{
    Param parameter;
    float value;
};

/** What a preset means when it is older than these parameters, and so does not name them. */
constexpr FixedValue kValuesBeforeFile[] = {
    {Param::triggerDelay, 0.0f},
    {Param::mixerSamplerMute, 1.0f},
    {Param::mixerSynthMute, 1.0f},
    {Param::mixerVmoxMute, 1.0f},
    {Param::retriggerMode, 0.0f},
    {Param::samplerStretchOn, 0.0f},
    {Param::samplerStretchLength, 3.0f / 7.0f},
    {Param::samplerStretchSplit, 0.5f},
    {Param::globalTune, 0.5f},
    {Param::mixerBypassSamplerEnv, 0.0f},
};

/** The sampler's envelope has no controls, so no file may shape it. */
constexpr FixedValue kValuesAfterFile[] = {
    {Param::samplerEnvAttack, 0.0f},  {Param::samplerEnvDecay, 1.0f}, {Param::samplerEnvSustain, 1.0f},
    {Param::samplerEnvRelease, 1.0f}, {Param::samplerEnvLevel, 1.0f},
};

void setValues(ZOR_ParameterManager& parameters, std::span<const FixedValue> values)
{
    for (const auto& [parameter, value] : values)
        parameters.setParameterValue(parameter, value);
}

/** `applyPendingValues` would send a position that the file does not name to 0, and an end at 0 is silence. */
void keepSamplerPositions(ZOR_ParameterManager& parameters)
{
    for (const auto index : kSamplerPositions)
    {
        const auto& position = parameters.getParameter(index);
        parameters.setParameterValueById(position.info.id, Pairs::defer, position.getValue());
    }
}

// An absent attribute counts as "0", but text without a digit gives nothing, because
// `getDoubleValue` would turn a word into a plausible 0. Numbers are clamped, so "1.7" becomes 1
// and "-0.2" becomes 0.
std::optional<float> readValue(const juce::XmlElement& parameter)
{
    const auto text = parameter.getStringAttribute(kValue, "0");
    const double value = text.getDoubleValue();
    if (!text.containsAnyOf("0123456789") || !std::isfinite(value))
        return std::nullopt;
    return static_cast<float>(std::clamp(value, 0.0, 1.0));
}

void applyParameter(ZOR_ParameterManager& parameters, const juce::XmlElement& element)
{
    // The tempo belongs to the song and not to the sound.
    const auto& id = element.getStringAttribute(kParameterId);
    if (id == getParameterInfo(Param::bpm).id)
        return;

    // A value that cannot be read is skipped, so the parameter keeps what it had, or what
    // `kValuesBeforeFile` has just given it.
    if (const auto value = readValue(element))
        parameters.setParameterValueById(id, Pairs::defer, *value);
}

juce::String sampleUuidOf(const juce::XmlElement& sample)
{
    // A sample without a uuid still yields text, so `findSampleUuid` returns "none" for it and is
    // empty only when there is no sample element.
    return sample.getStringAttribute(kUuid, kMissingSampleUuid);
}

void setInfoAttribute(juce::XmlElement& root, const juce::Identifier& attribute, const juce::String& value)
{
    // Changes existing info elements only; a root without one stays as it is.
    for (auto* info : childrenTagged(root, kInfoTag))
    {
        info->removeAttribute(attribute);
        info->setAttribute(attribute, value);
    }
}
} // namespace

void readPresetInfo(ZOR_Preset& preset, const juce::XmlElement& root)
{
    if (!isTagged(root, kPresetTag))
        return;

    // If there are several info elements, the last one visited wins, and an attribute it lacks
    // overwrites an earlier value with the missing text.
    for (const auto* info : childrenTagged(root, kInfoTag))
    {
        preset.name = info->getStringAttribute(kName, kMissingText);
        preset.uuid = info->getStringAttribute(kUuid, kMissingText);
        preset.version = info->getStringAttribute(kVersion, kMissingText);
        preset.favorited = info->getBoolAttribute(kFavourite);
    }
}

void setPresetName(juce::XmlElement& root, const juce::String& name)
{
    setInfoAttribute(root, kName, name);
}

void setPresetFavourite(juce::XmlElement& root, bool favourite)
{
    setInfoAttribute(root, kFavourite, favourite ? "1" : "0");
}

std::optional<juce::String> findSampleUuid(const juce::XmlElement& root)
{
    const auto samples = childrenTagged(root, kSampleTag);
    return samples.empty() ? std::nullopt : std::optional(sampleUuidOf(*samples.front()));
}

std::unique_ptr<juce::XmlElement> createPresetXml(ZOR_ProcessorInterface& processor, const ZOR_Preset& preset)
{
    auto root = std::make_unique<juce::XmlElement>(kPresetTag);

    auto* info = root->createNewChildElement(kInfoTag);
    // The favourite mark is not written here, so the new tree reads back as not favourite until
    // `setPresetFavourite` is applied to it.
    info->setAttribute(kName, preset.name);
    info->setAttribute(kUuid, preset.uuid);
    info->setAttribute(kVersion, preset.version);

    for (const auto& row : getParameterTable())
    {
        if (row.excludedFromPreset)
            continue;

        auto* parameter = root->createNewChildElement(kParameterTag);
        parameter->setAttribute(kParameterId, row.id);
        parameter->setAttribute(kValue, processor.getParameterManager().getParameter(row.index).getValue());
    }

    // The root takes ownership of the sample element. Without one the tree has no sample child,
    // and loading it leaves the sampler alone.
    if (auto sample = processor.getLevelManager().createSampleXml())
        root->addChildElement(sample.release());
    return root;
}

bool applyPresetXml(ZOR_ProcessorInterface& processor, const juce::XmlElement& root, ZOR_Preset& preset)
{
    if (!isTagged(root, kPresetTag))
        return false;

    auto& parameters = processor.getParameterManager();
    readPresetInfo(preset, root);
    // Must come before the walk, so that a value in the file replaces the fixed one. A file
    // without `samplerStretchLength` gets 3/7, about 0.43, and not the previous preset's length.
    setValues(parameters, kValuesBeforeFile);
    keepSamplerPositions(parameters);

    for (const auto* child : root.getChildIterator())
    {
        if (isTagged(*child, kParameterTag))
            applyParameter(parameters, *child);
        else if (isTagged(*child, kSampleTag))
            processor.getLevelManager().selectSampleByUuid(sampleUuidOf(*child),
                                                           child->getIntAttribute(kRootNote, kMissingRootNote), true);
    }

    setValues(parameters, kValuesAfterFile);
    // Called once after the walk, when the file's parameters have all been passed on, so it does
    // not act on a half-read preset.
    parameters.applyPendingValues();
    processor.getModelManager().applySettingsToParameters();
    return true;
}

std::unique_ptr<juce::XmlElement> createDefaultPresetXml()
{
    // Parsed anew on each call, so the caller owns a tree it may edit. The result is null if the
    // text does not parse.
    return juce::parseXML(juce::String::fromUTF8(PresetData::default_xml, PresetData::default_xmlSize));
}
} // namespace zor
