/*
 * Keeps the list of presets, the rows that pass the tag filter and the record of the current
 * preset, and loads presets into the processor. A scan fills the list, and the filter then
 * collects pointers into it. Choosing a row only leaves a request, which loadRequestedPreset takes
 * up; the other loads run at once and drop a waiting request. Both ways meet in load, with
 * loadLock held. Saving, renaming and deleting hold the same lock while they touch the file, and
 * scan again afterwards.
 */
#include "presets/PresetManager.h"

#include "interfaces/LevelManagerInterface.h"
#include "platform/SafeWrite.h"
#include "presets/BinaryXml.h"
#include "presets/PresetFiles.h"
#include "presets/PresetXml.h"

#include <algorithm>

namespace
{
constexpr auto kNoSuchRow = "The preset is no longer listed";

ZOR_Preset recordFor(const juce::File& file)
{
    return {.file = file, .bank = file.getParentDirectory().getFileName()};
}
} // namespace

// The first load already happens here, so the owner must have its level manager ready before it
// constructs this object.
ZOR_PresetManager::ZOR_PresetManager(ZOR_ProcessorInterface& owner) : processor(owner)
{
    scanPresets();
    loadFirstPreset();
}

void ZOR_PresetManager::scanPresets()
{
    // The new list invalidates every pointer in `filtered`, and any that getFilteredPreset gave
    // out, so no row may be read until updateFilteredList has run.
    allPresets = zor::findPresets();
    sendMessage({MessageType::presetListChanged}, SendMode::post);
    updateFilteredList();
}

void ZOR_PresetManager::updateFilteredList()
{
    filtered.clear();
    // Tags add up: with "My Subs" and "Favorites" selected, the rows are all of that bank and the
    // favourites of every other.
    for (auto& preset : allPresets)
        if (selectedTags.isEmpty() || isTagSelected(preset.bank) ||
            (preset.favorited && isTagSelected(zor::kFavouritesTag)))
            filtered.push_back(&preset);

    sendActionMessage(kFilteredListChanged);
}

const ZOR_Preset* ZOR_PresetManager::getFilteredPreset(int row) const
{
    return juce::isPositiveAndBelow(row, getNumFilteredPresets()) ? filtered[static_cast<size_t>(row)] : nullptr;
}

void ZOR_PresetManager::setTagSelected(const juce::String& tag, bool selected)
{
    if (selected)
        selectedTags.addIfNotAlreadyThere(tag);
    else
        selectedTags.removeString(tag);

    updateFilteredList();
}

ZOR_Preset ZOR_PresetManager::getCurrentPreset() const
{
    // This lock is held only for the copy, so that asking for the record need not wait for a load,
    // which keeps loadLock to its end.
    const std::scoped_lock lock(currentLock);
    return current;
}

void ZOR_PresetManager::setCurrentPreset(const ZOR_Preset& preset)
{
    const std::scoped_lock lock(currentLock);
    current = preset;
}

int ZOR_PresetManager::getCurrentPresetIndex() const
{
    // Copies of a preset in several banks share its uuid. Among them, the file tells which one was loaded.
    const auto wanted = getCurrentPreset();
    int found = -1;
    // If rows 2, 5 and 7 share the uuid and row 5 has the loaded file, `found` goes from 2 to 5
    // and stays there. Without a matching file it stays at 2, the first, and without a matching
    // uuid at -1.
    for (int row = 0; row < getNumFilteredPresets(); ++row)
        if (const auto& preset = *getFilteredPreset(row); preset.uuid == wanted.uuid)
            if (found < 0 || preset.file == wanted.file)
                found = row;
    return found;
}

void ZOR_PresetManager::requestPreset(int row)
{
    // During a switch the current preset is about to change, so that choosing it again means coming back to it.
    const auto* preset = getFilteredPreset(row);
    if (preset != nullptr && (presetSwitch.isBusy() || row != getCurrentPresetIndex()))
        presetSwitch.request(preset->file);
}

void ZOR_PresetManager::requestNextPreset()
{
    // When the current preset is not listed, -1 + 1 gives the first row. In an empty list row 0
    // does not exist either, and requestPreset ignores it.
    const int below = getCurrentPresetIndex() + 1;
    requestPreset(below < getNumFilteredPresets() ? below : 0);
}

void ZOR_PresetManager::requestPreviousPreset()
{
    const int row = getCurrentPresetIndex();
    // Row 0 wraps round to the last, while -1, for a current preset that is not listed, becomes 0.
    requestPreset(row == 0 ? getNumFilteredPresets() - 1 : std::max(0, row - 1));
}

bool ZOR_PresetManager::loadPresetFromFile(const juce::File& file)
{
    return loadNow(zor::readXmlFromBinary(file).get(), recordFor(file));
}

void ZOR_PresetManager::loadDefaultPreset()
{
    loadPresetXml(*zor::createDefaultPresetXml());
}

void ZOR_PresetManager::loadPresetXml(const juce::XmlElement& root)
{
    loadNow(&root, {});
}

void ZOR_PresetManager::loadFirstPreset()
{
    if (allPresets.empty() || !loadPresetFromFile(allPresets.front().file))
        loadDefaultPreset();
}

bool ZOR_PresetManager::loadNow(const juce::XmlElement* root, const ZOR_Preset& preset)
{
    const std::scoped_lock lock(loadLock);
    // The request is thrown away, since it is older than this load and would otherwise replace it
    // afterwards.
    presetSwitch.takeRequest();
    return load(root, preset);
}

void ZOR_PresetManager::loadRequestedPreset()
{
    // Taken under the lock, so that an older request can never follow a newer load on the message thread.
    const std::scoped_lock lock(loadLock);
    if (const auto file = presetSwitch.takeRequest())
        load(zor::readXmlFromBinary(*file).get(), recordFor(*file));
}

// Call it with loadLock held. A null or rejected root still runs through every step, so that
// processing resumes and whoever heard of the start also hears of the end. By then the old sample
// has been cleared, but the current record stays as it was.
bool ZOR_PresetManager::load(const juce::XmlElement* root, ZOR_Preset preset)
{
    auto& engine = processor.getLevelManager();
    processor.suspendProcessing(true);
    engine.clearSample(false);
    sendMessage({MessageType::presetLoadStarted}, SendMode::nowAndPost);

    const bool applied = root != nullptr && zor::applyPresetXml(processor, *root, preset);
    if (applied)
        setCurrentPreset(preset);

    engine.resetAllModules();
    sendMessage({MessageType::presetLoaded}, SendMode::nowAndPost);
    processor.suspendProcessing(false);
    return applied;
}

std::unique_ptr<juce::XmlElement> ZOR_PresetManager::createCurrentPresetXml()
{
    // Keeps a load from changing the engine while its state is being collected, so that the XML
    // does not mix two presets.
    const std::scoped_lock lock(loadLock);
    return zor::createPresetXml(processor, getCurrentPreset());
}

juce::Result ZOR_PresetManager::savePreset(const juce::String& name, const juce::String& bank)
{
    if (zor::checkPresetName(name) != zor::NameCheck::fine)
        return juce::Result::fail(zor::kIllegalPresetName);

    // The record starts with a newly generated uuid, and its bank is read back from the folder in
    // the path.
    auto preset = recordFor(zor::presetFile(name, bank.isEmpty() ? zor::kDefaultBank : bank));
    preset.name = name;
    {
        const std::scoped_lock lock(loadLock);
        const auto block = zor::copyXmlToBinary(*zor::createPresetXml(processor, preset));
        if (auto written = zor::writeDataSafely(preset.file, block); written.failed())
            return written;

        // Only after the write has succeeded, so that a failed save leaves the current record
        // alone.
        setCurrentPreset(preset);
    }
    scanPresets();
    return juce::Result::ok();
}

juce::Result ZOR_PresetManager::renamePreset(int row, const juce::String& newName)
{
    if (getFilteredPreset(row) == nullptr)
        return juce::Result::fail(kNoSuchRow);

    // A copy, so that the listed record stays untouched if the rename fails; the scan below brings
    // the list up to date.
    auto preset = *getFilteredPreset(row);
    {
        const std::scoped_lock lock(loadLock);
        // Asked before the rename and under the lock, so that no load can change the answer before
        // the current record gets its new name and file.
        const bool isCurrent = row == getCurrentPresetIndex();
        if (auto renamed = zor::renamePresetFile(preset, newName); renamed.failed())
            return renamed;

        if (isCurrent)
            setCurrentPreset(preset);
    }
    scanPresets();
    return juce::Result::ok();
}

juce::Result ZOR_PresetManager::deletePreset(int row)
{
    const auto* preset = getFilteredPreset(row);
    if (preset == nullptr)
        return juce::Result::fail(kNoSuchRow);

    bool wasCurrent = false;
    {
        // The click that opens a row's menu also selects the row, so its preset may be loading just now.
        const std::scoped_lock lock(loadLock);
        wasCurrent = row == getCurrentPresetIndex();
        if (!preset->file.deleteFile())
            return juce::Result::fail("The file could not be removed");
    }
    scanPresets();
    // Stands outside the locked block because loading takes loadLock itself. The scan comes first,
    // so that the deleted file is no longer in the list from which the first preset is taken.
    if (wasCurrent)
        loadFirstPreset();
    return juce::Result::ok();
}

juce::Result ZOR_PresetManager::savePresetFavourite(int row, bool favourite)
{
    const auto* preset = getFilteredPreset(row);
    if (preset == nullptr)
        return juce::Result::fail(kNoSuchRow);

    auto result = zor::writeFavourite(preset->file, favourite);
    // The pointer leads into allPresets, so the flag changes in the list itself, without a scan.
    // The filter does not run here, and the rows keep their numbers.
    if (result.wasOk())
        filtered[static_cast<size_t>(row)]->favorited = favourite;
    return result;
}
