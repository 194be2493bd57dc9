/*
 * Writes preset files in the binary form that the preset code reads, from XML assembled as plain
 * text, and reads back the manager's filtered list.
 */
#include "support/Presets.h"

#include "params/ParameterTable.h"
#include "presets/BinaryXml.h"
#include "presets/PresetFiles.h"

namespace test
{
juce::File writeBlock(const juce::File& file, const juce::String& xml)
{
    // The text must be well-formed, because the parse result is dereferenced unchecked.
    const auto block = zor::copyXmlToBinary(*juce::parseXML(xml));
    file.getParentDirectory().createDirectory();
    file.replaceWithData(block.getData(), block.getSize());
    return file;
}

juce::File writePreset(const juce::String& bank, const juce::String& name, const juce::String& children)
{
    // Names go in unescaped, so they must not contain XML special characters such as an apostrophe
    // or an ampersand.
    const auto info = "<info name='" + name + "' uuid='" + bank + "/" + name + "' product_uuid='1.0'/>";
    return writeBlock(zor::presetFile(name, bank), "<tesmo_preset>" + info + children + "</tesmo_preset>");
}

juce::String parameterXml(Param index, const juce::String& value)
{
    return "<parameter uniqueId='" + getParameterInfo(index).id + "' value='" + value + "'/>";
}

std::vector<std::string> listedPresets(const ZOR_PresetManager& presets)
{
    std::vector<std::string> rows;
    // The first row without a preset ends the list.
    for (int row = 0; const auto* preset = presets.getFilteredPreset(row); ++row)
        rows.push_back((preset->bank + "/" + preset->name).toStdString());
    return rows;
}
} // namespace test
