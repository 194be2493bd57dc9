#pragma once

/** What the settings file holds. Unlike parameters, settings belong to the user and not to a preset. */
enum class Setting
{
    helpTips,
    zoomFactor,
    resetPhase,
    legacySampleRate,
    spectrum, ///< a SpectrumSetting; read at start only
    vmoxMode,
    peakMetering,
    bypassSamplerEnvelope,
    crossfadeToSampleStart,
    resetEnvelopeToZero,
    vmoxWrap,
    pitchBendRange, ///< the bend parameter's normalised value
    vmoxSecondMode,
    vmoxLockToSynth,
    vmoxOptimisePhase,
    vmoxAboveC3,
    filterDcFix,
    copyImportedSamples,
    samplePreview,
    vmoxGlide,
    velocity,
    flMode,
    flOctaveShift,
    flModeChecked,
    classicSampleMenu,
    openGlDisabled,
    retriggerMode
};

inline constexpr int kNumSettings = static_cast<int>(Setting::retriggerMode) + 1;

enum class SpectrumSetting
{
    off = 1,
    low,
    medium,
    high
};
