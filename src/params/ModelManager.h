#pragma once

#include "params/Setting.h"

#include <juce_core/juce_core.h>

#include <optional>

class ZOR_ProcessorInterface;

/** The settings: kept in the settings file, and pushed into the engine and the parameters that they steer.

    Any thread may read; changes are made on the message thread. The model itself is the set of interface state
    that is never saved, such as the page that is showing. */
class ZOR_ModelManager : public juce::PropertySet
{
public:
    static constexpr auto kSoundPageKey = "soundpanel_subpanel";
    static constexpr auto kEnvelopePageKey = "oscillatorpanel_envelopepanel";

    /** Only reads the file: the processor is still being built. */
    explicit ZOR_ModelManager(ZOR_ProcessorInterface& owner);
    ~ZOR_ModelManager() override;

    // A setting that is absent or not a number reads as 0.
    juce::String getText(Setting setting) const;
    int getInt(Setting setting) const { return getText(setting).getIntValue(); }
    bool getBool(Setting setting) const { return getInt(setting) != 0; }
    double getDouble(Setting setting) const { return getText(setting).getDoubleValue(); }

    /** Stores a setting, puts it into effect and saves the file. Does nothing when it has that value already. */
    void set(Setting setting, const juce::var& value);

    /** Puts every setting into effect: once, when the processor is complete. */
    void applyAllSettings();

    /** Puts into effect the settings that win over a preset: after each one has been applied, on its thread. */
    void applySettingsToParameters();

    /** A failed write is silent: the settings stay in memory and the next save tries again. */
    void saveSettings();

    static juce::File getSettingsFile();

private:
    void loadSettings();
    std::optional<juce::File> setAsideDamagedFile();
    void apply(Setting setting);

    ZOR_ProcessorInterface& processor;
    juce::PropertySet persistentSettings{false};
    bool fileIsDamaged = false; ///< and still in its place
};
