#pragma once

#include "presets/Preset.h"

#include <vector>

/** Presets and banks on disk. An operation that fails leaves every file as it was. */
namespace zor
{
enum class NameCheck
{
    fine,
    empty,
    illegalCharacters
};

NameCheck checkPresetName(const juce::String& name);
inline constexpr auto kIllegalPresetName = "A preset cannot have this name";

/** Whether a bank or a pack can have this name, which is that of a folder directly inside the presets folder. */
bool isValidBankName(const juce::String& name);

juce::File bankFolder(const juce::String& bank);
juce::File presetFile(const juce::String& name, const juce::String& bank);

/** Succeeds also when the bank is there already. */
[[nodiscard]] juce::Result createBank(const juce::String& name);

/** A record for each readable preset file below the presets folder, ordered by file name and then by bank. */
std::vector<ZOR_Preset> findPresets();

[[nodiscard]] juce::Result writeFavourite(const juce::File& file, bool favourite);

/** Changes the name inside the file and that of the file, and then the record. Another preset is never replaced. */
[[nodiscard]] juce::Result renamePresetFile(ZOR_Preset& preset, const juce::String& newName);
} // namespace zor
