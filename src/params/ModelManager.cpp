/*
 * Holds the settings as keyed texts, fills them from an XML file at construction, and pushes each
 * one into the engine switch or parameter that it steers. A change runs through `set`, which
 * compares, stores, applies and then writes the whole file. Loading touches only the stored texts,
 * so nothing reaches the engine until `applyAllSettings` or a later call applies them. A file that
 * holds something but cannot be parsed is moved aside before a new one takes its place, and
 * `fileIsDamaged` carries a failed move over to the next save.
 */
#include "params/ModelManager.h"

#include "interfaces/LevelManagerInterface.h"
#include "interfaces/ProcessorInterface.h"
#include "library/FileManager.h"
#include "library/SampleManager.h"
#include "params/ParameterManager.h"
#include "platform/Notices.h"
#include "platform/Paths.h"
#include "platform/Product.h"
#include "platform/SafeWrite.h"
#include "platform/SafeXml.h"

namespace
{
// One setting's key and its two defaults, which can differ: `reset_adsr_to_zero` starts as 0 where
// there is no file, but is filled in as 1 when an existing file lacks it.
struct Row
{
    const char* key;
    const char* fresh;   ///< its value when there is no settings file; null leaves it absent
    const char* missing; ///< its value when the file lacks it; null leaves it absent
};

// In the order of `Setting`.
// clang-format off
constexpr std::array<Row, kNumSettings> kRows{{
    {"helptooltip_enabled",       "1",     nullptr},
    {"interface_zoom_factor",     "1.0",   nullptr},
    {"resetPhase_enabled",        "0",     nullptr},
    {"legacySampleRate_enabled",  "0",     nullptr},
    {"spectrum_setting",          "2",     "2"},
    {"vmox_mode",                 "0",     "0"},
    {"mag_level_metering",        "0",     "0"},
    {"bypass_blue_env_sampler",   "0",     "0"},
    {"crossfade_to_sample_start", "1",     "1"},
    {"reset_adsr_to_zero",        "0",     "1"},
    {"vmox_wrap_on",              "1",     "1"},
    {"pitch_bend_range",          "1.0",   "1.0"},
    {"vmox2_enabled",             "0",     "0"},
    {"vmox2_lock_to_synth",       "1",     "1"},
    {"vmox2_optimise_phase",      "1",     "1"},
    {"vmox2_above_c3",            "0",     "0"},
    {"filter_dc_fix",             "0",     "0"},
    {"copy_imported_samples",     "1",     "1"},
    {"sample_preview_enabled",    "1",     "1"},
    {"vmox_glide_on",             "0",     "0"},
    {"velocity_enabled",          nullptr, nullptr},
    {"fruity_loops_mode",         nullptr, nullptr},
    {"fruity_loops_octave_shift", nullptr, nullptr},
    {"fl_mode_auto_checked",      nullptr, nullptr},
    {"classic_sample_menu",       nullptr, nullptr},
    {"opengl_disabled",           nullptr, nullptr},
    {"retrigg_mode",              nullptr, nullptr},
}};
// clang-format on

// The order in which an older file is completed, and so the order in which the added keys follow its own.
constexpr std::array kFillInOrder{Setting::vmoxMode,
                                  Setting::bypassSamplerEnvelope,
                                  Setting::peakMetering,
                                  Setting::crossfadeToSampleStart,
                                  Setting::resetEnvelopeToZero,
                                  Setting::vmoxWrap,
                                  Setting::pitchBendRange,
                                  Setting::vmoxGlide,
                                  Setting::samplePreview,
                                  Setting::vmoxSecondMode,
                                  Setting::copyImportedSamples,
                                  Setting::filterDcFix,
                                  Setting::vmoxOptimisePhase,
                                  Setting::vmoxLockToSynth,
                                  Setting::vmoxAboveC3};

// Goes through `apply` again after a preset. `Setting::retriggerMode` steers a parameter too but
// is not listed, so `applySettingsToParameters` leaves that parameter as the preset set it.
constexpr std::array kSettingsThatWinOverPresets{
    Setting::resetPhase, Setting::bypassSamplerEnvelope, Setting::crossfadeToSampleStart, Setting::resetEnvelopeToZero,
    Setting::vmoxWrap,   Setting::pitchBendRange};

constexpr auto kRootTag = "settings";
constexpr auto kSetAsideName = "settings-damaged.xml";
// Returned by a lookup when the key is absent, so a key stored with an empty text still counts as
// present.
constexpr auto kUnset = "n/a";

// An empty `setAside` means that the file could not be moved, and the notice then names the place
// where it still lies.
void tellOfDamage(const juce::File& file, const std::optional<juce::File>& setAside)
{
    const auto where = setAside ? "The damaged file was kept as " + setAside->getFullPathName() + "."
                                : "The damaged file, " + file.getFullPathName() + ", is left as it is.";
    zor::postNotice({"The settings were damaged", juce::String(zor::kProductName) +
                                                      " couldn't read its settings, so it has started with the "
                                                      "default settings. " +
                                                      where});
}

// Indexes by the enum's number, so a row out of step with `Setting` would read and write another
// setting's key without any error.
const Row& rowOf(Setting setting)
{
    return kRows[static_cast<size_t>(setting)];
}
} // namespace

ZOR_ModelManager::ZOR_ModelManager(ZOR_ProcessorInterface& owner) : juce::PropertySet(true), processor(owner)
{
    setValue(kSoundPageKey, "synth");
    setValue(kEnvelopePageKey, "filter");

    // An existing file never brings in the `fresh` values, not even for keys it lacks; those come
    // from `missing`, where the row has one.
    if (getSettingsFile().existsAsFile())
        loadSettings();
    else
        for (const auto& row : kRows)
            if (row.fresh != nullptr)
                persistentSettings.setValue(row.key, row.fresh);
}

// Saves even when nothing was changed through `set`; this is how first-run defaults and filled-in
// keys reach the disk.
ZOR_ModelManager::~ZOR_ModelManager()
{
    saveSettings();
}

juce::File ZOR_ModelManager::getSettingsFile()
{
    return ZOR_FileManager::getInstance()->dataFolder.getChildFile("settings.xml");
}

void ZOR_ModelManager::loadSettings()
{
    const auto file = getSettingsFile();
    // An empty file holds nothing worth keeping, so it raises no notice and the next save simply
    // writes over it.
    if (const auto root = zor::parseUntrustedXmlFile(file))
        persistentSettings.restoreFromXml(*root);
    else if (file.getSize() > 0)
        tellOfDamage(file, setAsideDamagedFile());

    // A spectrum setting of 0, or one that is no number, is as good as none; it keeps its place in the file.
    if (getInt(Setting::spectrum) == 0)
        persistentSettings.setValue(rowOf(Setting::spectrum).key, rowOf(Setting::spectrum).missing);

    // Touches absent keys only: a file without `pitch_bend_range` gains "1.0", while one that
    // holds "0.5" keeps it.
    for (const auto setting : kFillInOrder)
        if (const auto& row = rowOf(setting); persistentSettings.getValue(row.key, kUnset) == kUnset)
            persistentSettings.setValue(row.key, row.missing);
}

/** What we could not read may still be mended by hand, so it is set aside and never written over. Where it cannot
    be set aside, each save tries again. */
std::optional<juce::File> ZOR_ModelManager::setAsideDamagedFile()
{
    const auto file = getSettingsFile();
    const auto setAside = zor::freeName(file.getSiblingFile(kSetAsideName));
    // True exactly when the rename failed, which means the damaged file still sits where the
    // settings are written and `saveSettings` must hold back.
    fileIsDamaged = zor::renameFile(file, setAside, zor::IfExists::fail).failed();
    return fileIsDamaged ? std::nullopt : std::optional(setAside);
}

void ZOR_ModelManager::saveSettings()
{
    // After a failed move, the move is tried again before any write. If the file has gone in the
    // meantime there is nothing to protect and the save goes ahead; if the move fails again, the
    // settings stay in memory only.
    if (fileIsDamaged && getSettingsFile().exists() && !setAsideDamagedFile())
        return;

    fileIsDamaged = false;
    // Writes the whole set and not just the changed key, so keys from the file that no `Setting`
    // names are written back too.
    std::ignore = zor::writeTextSafely(getSettingsFile(), persistentSettings.createXml(kRootTag)->toString());
}

// An absent key gives an empty text. `getInt` turns that into 0, so only the text can tell an
// unset value from a stored 0.
juce::String ZOR_ModelManager::getText(Setting setting) const
{
    return persistentSettings.getValue(rowOf(setting).key);
}

void ZOR_ModelManager::set(Setting setting, const juce::var& value)
{
    // Compared as text, not as numbers: a stored "1.0" differs from an integer 1 and is saved
    // again, and setting an absent key to 0 does store "0".
    if (getText(setting) == value.toString())
        return;

    // Must come before `apply`, which takes no value and reads the stored text back.
    persistentSettings.setValue(rowOf(setting).key, value);
    apply(setting);
    saveSettings();
}

// Absent settings are applied as well, as off or 0, except for the octave shift, which has its own
// default.
void ZOR_ModelManager::applyAllSettings()
{
    for (int i = 0; i < kNumSettings; ++i)
        apply(static_cast<Setting>(i));
}

void ZOR_ModelManager::applySettingsToParameters()
{
    for (const auto setting : kSettingsThatWinOverPresets)
        apply(setting);
}

void ZOR_ModelManager::apply(Setting setting)
{
    auto& engine = processor.getLevelManager();
    const auto& parameters = processor.getParameterManager();
    const bool on = getBool(setting);
    const float onOrOff = on ? 1.0f : 0.0f;

    switch (setting)
    {
        case Setting::resetPhase:
            // Plain `setValue` reaches the engine and the listeners but does not tell the host,
            // unlike `setParameterValue` in the cases below.
            parameters.getParameter(Param::vmoxPhaseReset).setValue(onOrOff);
            parameters.getParameter(Param::oscPhaseReset).setValue(onOrOff);
            break;
        case Setting::crossfadeToSampleStart:
            parameters.setParameterValue(Param::samplerRetriggerCrossfade, onOrOff);
            break;
        case Setting::resetEnvelopeToZero: parameters.setParameterValue(Param::ampEnvZeroReset, onOrOff); break;
        case Setting::vmoxWrap: parameters.setParameterValue(Param::vmoxType, onOrOff); break;
        case Setting::pitchBendRange:
            // The text holds the normalised value, not the real one: "1.0" means the top of the
            // parameter's range.
            parameters.setParameterValue(Param::bendRange, getText(setting).getFloatValue());
            break;
        case Setting::retriggerMode:
            // This setting holds the real value, so it is clamped to the parameter's range and
            // normalised on the way.
            parameters.getParameter(Param::retriggerMode).setRealValue(static_cast<float>(getInt(setting)));
            break;

        case Setting::legacySampleRate: engine.setSwitch(EngineSwitch::legacySampleRate, on); break;
        case Setting::vmoxSecondMode: engine.setSwitch(EngineSwitch::vmoxSecondMode, on); break;
        case Setting::vmoxLockToSynth: engine.setSwitch(EngineSwitch::vmoxLockToSynth, on); break;
        case Setting::vmoxOptimisePhase: engine.setSwitch(EngineSwitch::vmoxOptimisePhase, on); break;
        case Setting::vmoxAboveC3: engine.setSwitch(EngineSwitch::vmoxAboveC3, on); break;
        case Setting::vmoxGlide: engine.setSwitch(EngineSwitch::vmoxGlide, on); break;
        case Setting::filterDcFix: engine.setSwitch(EngineSwitch::filterDcFix, on); break;
        case Setting::vmoxMode: engine.setVmoxMode(getInt(setting)); break;
        case Setting::bypassSamplerEnvelope: engine.setSamplerEnvelopeBypass(on); break;
        case Setting::samplePreview: engine.setPreviewEnabled(on); break;
        case Setting::copyImportedSamples: engine.getSampleManager().copyImported = on; break;
        case Setting::velocity: engine.setVelocityEnabled(on); break;
        case Setting::flMode: engine.setFlMode(on); break;
        case Setting::flOctaveShift:
            // Tests the text because `getInt` gives 0 both for an absent key and for a stored "0":
            // the first takes the engine's default, the second means no shift.
            engine.setFlOctaveShift(getText(setting).isEmpty() ? engine.kDefaultFlOctaveShift : getInt(setting));
            break;

        default: break; // read by whoever needs it
    }
}
