/*
 * Turns a manifest into XML and back. Both directions walk the one table kKeys, which pairs a
 * stored key with the Sample field it fills, so a field added there is written and read alike.
 * Each sample becomes one element under the root, holding its values as a PropertySet.
 */
#include "presets/packs/Manifest.h"

#include "presets/BinaryXml.h"

#include <variant>

namespace zor
{
namespace
{
constexpr auto kRootTag = "quarvo_pack";
constexpr auto kSampleTag = "sample";
constexpr auto kPackName = "name";

using Sample = ZOR_SampleDescriptor;

struct Key
{
    const char* name;
    // One alternative for each field type in use; std::visit picks the matching conversion, so a
    // field of another type needs its own alternative here.
    std::variant<juce::String Sample::*, double Sample::*, int Sample::*> field;
};

constexpr Key kKeys[] = {
    {"name", &Sample::name},
    {"local_path", &Sample::local_path},
    {"hash", &Sample::hash},
    {"uuid", &Sample::uuid},
    {"midiNote", &Sample::midiNote},
    {"tags", &Sample::tags},
    {"type", &Sample::type},
    {"detectedPitch", &Sample::detectedPitch},
    {"primaryTag", &Sample::primaryTag},
    {"itemId", &Sample::index},
    {"source", &Sample::source},
    {"original_path", &Sample::linkPath},
};

std::unique_ptr<juce::XmlElement> writeSample(const Sample& sample)
{
    juce::PropertySet values;
    for (const auto& key : kKeys)
        std::visit([&](auto field) { values.setValue(key.name, juce::var(sample.*field)); }, key.field);
    return values.createXml(kSampleTag);
}

Sample readSample(const juce::XmlElement& element)
{
    juce::PropertySet values;
    // A key that the element lacks reads as an empty string, so its field becomes empty text or 0,
    // whatever default Sample gives it.
    values.restoreFromXml(element);

    Sample sample;
    for (const auto& key : kKeys)
        std::visit([&]<typename Value>(Value Sample::*field)
                   { sample.*field = juce::VariantConverter<Value>::fromVar(values.getValue(key.name)); },
                   key.field);

    if (!std::isfinite(sample.detectedPitch))
        sample.detectedPitch = 0.0;
    return sample;
}
} // namespace

std::unique_ptr<juce::XmlElement> Manifest::toXml() const
{
    auto root = std::make_unique<juce::XmlElement>(kRootTag);
    root->setAttribute(kPackName, packName);
    for (const auto& sample : samples)
        root->addChildElement(writeSample(sample).release());
    return root;
}

Manifest Manifest::fromXml(const juce::XmlElement& root)
{
    Manifest manifest{root.getStringAttribute(kPackName)};
    for (const auto* element : childrenTagged(root, kSampleTag))
        manifest.samples.push_back(readSample(*element));
    return manifest;
}
} // namespace zor
