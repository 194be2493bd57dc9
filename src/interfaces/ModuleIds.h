#pragma once

/** The twenty modules of the instrument, in the order in which they render. */
enum class Module
{
    keyboardFollow,
    spareEnvelope,   ///< ADSR1; feeds nothing
    ampEnvelope,     ///< ADSR2
    pitchEnvelope,   ///< ADSR3
    filterEnvelope,  ///< ADSR4
    samplerEnvelope, ///< ADSR5
    vmox,
    oscillator,
    sampler,
    samplerLimiter, ///< Limiter2
    samplerEq,      ///< Eq1
    spareEq,        ///< Eq2; no cable reaches it
    mixer,
    filter,
    sidechain, ///< no cable reaches it
    distortion,
    vca, ///< no cable reaches it
    compressor,
    limiter, ///< Limiter1
    output
};

inline constexpr int kNumModules = static_cast<int>(Module::output) + 1;

/** The engine renders in sub-blocks of at most this many frames. */
inline constexpr int kMaxSubBlockFrames = 64;

/** How long the engine goes on rendering after `soundStopped`, so that its delays run out. */
inline constexpr double kVoiceTailSeconds = 0.1;

/** The meters and states that displays can ask a module for. A module answers 0 to one that it does not have. */
enum class DisplayValue
{
    level = 0, ///< the one meter of the sampler, the filter and the sidechain, which answer it to any id
    vcaLeft = 2,
    vcaRight = 3,
    compressorGainDb = 4,
    compressorInputDb = 5,
    envelopeStage = 6,
    envelopeLevel = 7,
    mixerSampler = 8,
    mixerVmox = 9,
    mixerSynth = 10,
    distortionLevel = 11,
    outputRmsLeft = 12,
    outputRmsRight = 13,
    outputLargestSample = 14,
    limiterFirstStage = 15,
    limiterSecondStage = 16,
    outputPeakLeft = 18,
    outputPeakRight = 19
};

/** Switches of the engine that are settings and not parameters, so that no preset holds them. */
enum class EngineSwitch
{
    vmoxGlide,
    vmoxSecondMode,
    vmoxLockToSynth,
    vmoxOptimisePhase,
    vmoxAboveC3,
    filterDcFix,
    legacySampleRate,
    ownTempo ///< glide times follow the BPM parameter and not the host
};
