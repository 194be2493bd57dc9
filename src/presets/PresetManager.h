#pragma once

#include "bus/MessageBroadcaster.h"
#include "interfaces/ProcessorInterface.h"
#include "presets/Preset.h"
#include "presets/PresetSwitch.h"

#include <mutex>
#include <vector>

/** Lists the presets on disk, filters them for the browser, and knows which one the engine holds.

    Message thread only, except where an operation says otherwise. A row is a position in the filtered list. It sends
    `presetLoadStarted` and `presetLoaded` around every load, and posts `presetListChanged` after every scan. */
class ZOR_PresetManager : public ZOR_MessageBroadcaster, public juce::ActionBroadcaster
{
public:
    /** The action string that follows every refilter. */
    static constexpr auto kFilteredListChanged = "ZOR_PresetManager::updateFilteredList";

    /** Scans, and loads the first preset, or the default preset when there is none. */
    explicit ZOR_PresetManager(ZOR_ProcessorInterface& owner);

    /** Reads the presets folder again, and refilters. */
    void scanPresets();
    void updateFilteredList();

    int getNumFilteredPresets() const { return static_cast<int>(filtered.size()); }

    /** Null for a row outside the list. The record lives until the next scan. */
    const ZOR_Preset* getFilteredPreset(int row) const;

    /** A tag is a bank's name or kFavouritesTag. The list shows the presets with any selected tag, or all of them
        when no tag is selected. */
    bool isTagSelected(const juce::String& tag) const { return selectedTags.contains(tag); }
    void setTagSelected(const juce::String& tag, bool selected);

    /** Any thread but the audio thread. It never waits for a load. */
    ZOR_Preset getCurrentPreset() const;

    /** The current preset's row, or -1 when it is not listed. */
    int getCurrentPresetIndex() const;

    // These return at once: the sound fades out, a worker loads the preset, and the sound fades in.
    void requestPreset(int row);
    void requestNextPreset();
    void requestPreviousPreset();

    /** For the processor, whose audio thread does the fading. */
    zor::PresetSwitch& getSwitch() { return presetSwitch; }

    /** Waits for a load that is under way. No other begins while the result lives. Not for the audio thread. */
    [[nodiscard]] std::unique_lock<std::mutex> holdLoads() { return std::unique_lock(loadLock); }

    // These load before they return, and a request that still waits is dropped. After a load that fails the current
    // preset is the same, but the sampler is empty.
    bool loadPresetFromFile(const juce::File& file);
    void loadDefaultPreset();
    void loadPresetXml(const juce::XmlElement& root);

    /** The current preset as it sounds now, never half-way through a load. */
    std::unique_ptr<juce::XmlElement> createCurrentPresetXml();

    // When one of these fails, the files, the list and the current preset are as they were.

    /** Saves the present sound as a new preset, in place of one of that name, and makes it current. An empty bank
        means kDefaultBank. */
    [[nodiscard]] juce::Result savePreset(const juce::String& name, const juce::String& bank);
    [[nodiscard]] juce::Result renamePreset(int row, const juce::String& newName);

    /** When it is the current preset that goes, the first one that is left is loaded. */
    [[nodiscard]] juce::Result deletePreset(int row);

    /** It does not refilter, so that a row does not vanish under the pointer. */
    [[nodiscard]] juce::Result savePresetFavourite(int row, bool favourite);

private:
    void loadFirstPreset();
    void loadRequestedPreset();
    bool loadNow(const juce::XmlElement* root, const ZOR_Preset& preset);
    bool load(const juce::XmlElement* root, ZOR_Preset preset);
    void setCurrentPreset(const ZOR_Preset& preset);

    ZOR_ProcessorInterface& processor;

    std::vector<ZOR_Preset> allPresets;
    std::vector<ZOR_Preset*> filtered;
    juce::StringArray selectedTags;

    std::mutex loadLock; ///< held while the engine's values are written or read as a whole
    mutable std::mutex currentLock;
    ZOR_Preset current;

    zor::PresetSwitch presetSwitch{[this] { loadRequestedPreset(); }}; // Last, so that its worker stops first.
};
