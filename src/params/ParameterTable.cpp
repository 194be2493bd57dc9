/*
 * Holds the fixed facts about the synthesiser's parameters and hands them out as one read-only
 * table. Compact constant rows refer to a module, whose entry in a second list supplies the id
 * prefix and the label. On the first request buildTable walks the rows, counting the parameters of
 * each module as it goes, and lets expand join the texts into a full ParameterInfo; later requests
 * reuse that result. Position carries meaning: a row's place is its Param value, and its place
 * among the rows of its module becomes paramInModule.
 */
#include "params/ParameterTable.h"

#include <array>

namespace
{
// The texts that the parameters of one module have in common. An entry is found by the numeric
// value of Module, so the list below must stay in the order of that enum; swapping two entries
// would compile and give the two modules each other's ids and names. An entry too many fails to
// compile, while one too few leaves null pointers in the last place.
struct ModuleNames
{
    // Start of the ids, joined to a row's name by an underscore. Presets store those ids, so a
    // changed prefix would leave stored values without a matching parameter. Prefixes must differ
    // between modules, because names such as "attack" and "bypass" occur in several of them.
    const char* idPrefix;
    // Used in the long name alone, so it can change without touching an id. "ADSR 2" and the row
    // name "attack" give "ADSR 2 : ATTACK".
    const char* label;
};

// clang-format off
constexpr std::array<ModuleNames, kNumModules> kModuleNames{{
    {"Synth_voice_0_KeyboardFollow1", "Keyboard 1"},
    {"Synth_voice_0_ADSR1", "ADSR 1"},
    {"Synth_voice_0_ADSR2", "ADSR 2"},
    {"Synth_voice_0_ADSR3", "ADSR 3"},
    {"Synth_voice_0_ADSR4", "ADSR 4"},
    {"Synth_voice_0_ADSR5", "ADSR 5"},
    {"Synth_voice_0_VMoxOscillator1", "VMox 1"},
    {"Synth_voice_0_AnalogOscillator1", "Oscillator 1"},
    {"Synth_voice_0_Sampler1", "Sampler 1"},
    {"Synth_voice_0_Limiter2", "Limiter 2"},
    {"Synth_voice_0_Eq1", "Simple eq 1"},
    {"Synth_voice_0_Eq2", "Simple eq 2"},
    {"Synth_voice_0_Mixer1", "Mixer 1"},
    {"Synth_voice_0_AnalogFilter1", "Analog Filter 1"},
    {"Synth_voice_0_Sidechain1", "sidechain 1"},
    {"Synth_voice_0_TubeDistortion1", "Distortion 1"},
    {"Synth_voice_0_Vca1", "VCA 1"},
    {"Synth_voice_0_Compressor1", "Compressor 1"},
    {"Synth_voice_0_Limiter1", "Limiter 1"},
    {"Out_out_0_Output1", "output 1"},
}};
// clang-format on

struct Row
{
    // Rows are filled by position, without field names, so the order of these fields is part of
    // the table. Neighbours of the same type, such as name and unit or the three floats, could be
    // swapped here without a compile error, and the rows would change their meaning.
    Module module;
    // Goes into the id letter for letter, so case matters: one module has "subLevel" and another
    // "sublevel". It must be unique within its module, or two parameters would share an id and a
    // lookup by id could reach only one of them.
    const char* name;
    // Text only; it neither scales the value nor chooses the unit shown. The compressor's attack
    // has "ms" here and an envelope's has "sec.", yet both are kDisplayTime, so
    // formatParameterValue has to tell the compressor's rows apart by their index.
    const char* unit;
    // Decides the curve of the range as well as the text, so changing it moves the real value
    // behind the same normalised position. With limits -60 and 3 and a position of 0.78,
    // kDisplayDecibels gives about 0 dB, whereas kDisplayThreshold, which runs the other way,
    // gives about -13.2 dB.
    ParameterDisplayType displayType;
    // minValue must be below maxValue, since the range divides by their difference, and
    // kDisplayDecibels and kDisplayThreshold rows need -5 between the two for their skew. Limits
    // of kDisplayPercent rows are multiplied by 100 later, so 0 to 1 becomes 0 to 100. The default
    // is a position from 0 to 1, not a real value: 0.5 on -12 to 12 means 0, and the bpm row's
    // 0.59799 on 1 to 200 means 1 + 199 * 0.59799, about 120.
    float minValue, maxValue, defaultValue;
    // Set row by row, as it does not follow from the display type: the mixer's level_ch1 and
    // level_output have the same type and limits, but the first has true and the second false.
    bool automatable;
};

// In the order of `Param`. A module's parameters stand in the order in which that module numbers them.
// clang-format off
constexpr std::array<Row, kNumParams> kRows{{
    {Module::keyboardFollow,  "velocity_level",     "%",         kDisplayPercent,        -1,      1,     0.5f,      false},
    {Module::keyboardFollow,  "glide",              "sec.",      kDisplaySteps,          0,       7,     0.5f,      true},
    {Module::keyboardFollow,  "curve",              "%",         kDisplayCurve,          0.0001f, 1,     0.5f,      false},
    {Module::keyboardFollow,  "legato_on",          "on/off",    kDisplayOnOff,          0,       1,     1,         false},
    {Module::keyboardFollow,  "trigger_delay_time", "sec.",      kDisplayTime,           0,       0.3f,  0.5f,      true},
    {Module::spareEnvelope,   "attack",             "sec.",      kDisplayTime,           0.001f,  2,     0.5f,      true},
    {Module::spareEnvelope,   "decay",              "sec.",      kDisplayTime,           0.0001f, 10,    0.5f,      true},
    {Module::spareEnvelope,   "sustain",            "%",         kDisplayPercent,        0,       1,     0.5f,      true},
    {Module::spareEnvelope,   "release",            "sec.",      kDisplayTime,           0.001f,  10,    0.5f,      true},
    {Module::spareEnvelope,   "level",              "%",         kDisplayPercent,        0,       1,     1,         true},
    {Module::ampEnvelope,     "attack",             "sec.",      kDisplayTime,           0.001f,  2,     0.5f,      true},
    {Module::ampEnvelope,     "decay",              "sec.",      kDisplayTime,           0.0001f, 10,    0.5f,      true},
    {Module::ampEnvelope,     "sustain",            "%",         kDisplayPercent,        0,       1,     0.5f,      true},
    {Module::ampEnvelope,     "release",            "sec.",      kDisplayTime,           0.001f,  10,    0.5f,      true},
    {Module::ampEnvelope,     "level",              "%",         kDisplayPercent,        0,       1,     1,         true},
    {Module::pitchEnvelope,   "attack",             "sec.",      kDisplayTime,           0.001f,  2,     0.5f,      true},
    {Module::pitchEnvelope,   "decay",              "sec.",      kDisplayTime,           0.0001f, 10,    0.5f,      true},
    {Module::pitchEnvelope,   "sustain",            "%",         kDisplayPercent,        0,       1,     0.5f,      true},
    {Module::pitchEnvelope,   "release",            "sec.",      kDisplayTime,           0.001f,  10,    0.5f,      true},
    {Module::pitchEnvelope,   "level",              "%",         kDisplayPercent,        0,       1,     1,         true},
    {Module::filterEnvelope,  "attack",             "sec.",      kDisplayTime,           0.001f,  2,     0.5f,      true},
    {Module::filterEnvelope,  "decay",              "sec.",      kDisplayTime,           0.0001f, 10,    0.5f,      true},
    {Module::filterEnvelope,  "sustain",            "%",         kDisplayPercent,        0,       1,     0.5f,      true},
    {Module::filterEnvelope,  "release",            "sec.",      kDisplayTime,           0.001f,  10,    0.5f,      true},
    {Module::filterEnvelope,  "level",              "%",         kDisplayPercent,        0,       1,     1,         true},
    {Module::vmox,            "vol",                "dB",        kDisplayDecibels,       -60,     3,     0.78f,     false},
    {Module::vmox,            "type",               "",          kDisplayOnOff,          0,       1,     1,         false},
    {Module::vmox,            "subLevel",           "dB",        kDisplayDecibels,       -60,     0,     0.78f,     true},
    {Module::vmox,            "overtonesLevel",     "dB",        kDisplayDecibels,       -60,     0,     0.78f,     true},
    {Module::vmox,            "intensity",          "dB",        kDisplayDecibels,       -60,     0,     0.78f,     true},
    {Module::oscillator,      "pitch",              "semi tone", kDisplaySemitones,      -12,     12,    0.5f,      true},
    {Module::oscillator,      "octave",             "oct",       kDisplayOctave,         -4,      2,     0.5f,      true},
    {Module::oscillator,      "vol",                "dB",        kDisplayDecibels,       -60,     3,     0.78f,     false},
    {Module::oscillator,      "wavetype",           "type",      kDisplayWaveform,       0,       3,     0,         true},
    {Module::oscillator,      "bypass",             "On/Off",    kDisplayOnOff,          0,       1,     1,         false},
    {Module::oscillator,      "subon",              "On/Off",    kDisplayOnOff,          0,       1,     1,         false},
    {Module::oscillator,      "sublevel",           "dB",        kDisplayDecibels,       -60,     3,     0.78f,     false},
    {Module::oscillator,      "glide",              "%",         kDisplayPercent,        0,       1,     0,         false},
    {Module::sampler,         "loop_on",            "On/Off",    kDisplayOnOff,          0,       1,     1,         false},
    {Module::sampler,         "pitch",              "cents",     kDisplayCents,          -100,    100,   0.5f,      true},
    {Module::sampler,         "vol",                "dB",        kDisplayDecibels,       -60,     3,     0.78f,     true},
    {Module::sampler,         "start",              "%",         kDisplayPercent,        0,       1,     0,         true},
    {Module::sampler,         "end",                "%",         kDisplayPercent,        0,       1,     1,         true},
    {Module::sampler,         "loop_start",         "%",         kDisplayPercent,        0,       1,     0,         false},
    {Module::sampler,         "loop_end",           "%",         kDisplayPercent,        0,       1,     1,         false},
    {Module::sampler,         "attack",             "%",         kDisplayPercent,        0,       1,     0,         true},
    {Module::sampler,         "decay",              "%",         kDisplayPercent,        0,       1,     1,         true},
    {Module::sampler,         "keyfollow",          "on/off",    kDisplayOnOff,          0,       1,     1,         false},
    {Module::sampler,         "useDetectedPitch",   "On/Off",    kDisplayOnOff,          0,       1,     1,         false},
    {Module::sampler,         "sustain_mode",       "",          kDisplaySteps,          0,       1,     0,         false},
    {Module::sampler,         "cross_fade_amt",     "%",         kDisplayPercent,        0,       1,     0,         false},
    {Module::sampler,         "snap_on",            "On/Off",    kDisplayOnOff,          0,       1,     1,         false},
    {Module::sampler,         "loop_fwdrev",        "On/Off",    kDisplayOnOff,          0,       1,     1,         false},
    {Module::sampler,         "bypass",             "On/Off",    kDisplayOnOff,          0,       1,     1,         false},
    {Module::samplerLimiter,  "threshold",          "dB",        kDisplayThreshold,      -60,     3,     0.78f,     true},
    {Module::samplerLimiter,  "bypass",             "On/Off",    kDisplayOnOff,          0,       1,     1,         false},
    {Module::samplerLimiter,  "width",              "%",         kDisplayPercent,        0,       1,     0,         true},
    {Module::samplerLimiter,  "bypassCh0",          "on/off",    kDisplayOnOff,          0,       1,     1,         false},
    {Module::samplerLimiter,  "bypassCh1",          "on/off",    kDisplayOnOff,          0,       1,     1,         false},
    {Module::samplerLimiter,  "drywetCh0",          "%",         kDisplayPercent,        0,       1,     1,         true},
    {Module::samplerLimiter,  "drywetCh1",          "%",         kDisplayPercent,        0,       1,     1,         true},
    {Module::samplerEq,       "low_cut",            "hz",        kDisplayFrequency,      5,       5000,  0.5f,      true},
    {Module::samplerEq,       "high_cut",           "hz",        kDisplayFrequency,      100,     20000, 0.5f,      true},
    {Module::mixer,           "level_ch1",          "dB",        kDisplayDecibels,       -60,     3,     0.78f,     true},
    {Module::mixer,           "level_ch2",          "dB",        kDisplayDecibels,       -60,     3,     0.78f,     true},
    {Module::mixer,           "level_ch3",          "dB",        kDisplayDecibels,       -60,     3,     0.78f,     true},
    {Module::mixer,           "level_output",       "dB",        kDisplayDecibels,       -60,     3,     0.78f,     false},
    {Module::mixer,           "mute_ch1",           "on/off",    kDisplayOnOff,          0,       1,     0,         false},
    {Module::mixer,           "mute_ch2",           "on/off",    kDisplayOnOff,          0,       1,     0,         false},
    {Module::mixer,           "mute_ch3",           "on/off",    kDisplayOnOff,          0,       1,     0,         false},
    {Module::filter,          "cutoff",             "hz",        kDisplayFrequency,      6,       20000, 0.5f,      true},
    {Module::filter,          "res",                "%",         kDisplayPercent,        0,       1,     0.5f,      true},
    {Module::filter,          "type",               "",          kDisplayFilterType,     0,       2,     0,         true},
    {Module::filter,          "keyfollow",          "on/off",    kDisplayOnOff,          0,       1,     1,         false},
    {Module::filter,          "bypassCh0",          "on/off",    kDisplayOnOff,          0,       1,     1,         false},
    {Module::filter,          "bypassCh1",          "on/off",    kDisplayOnOff,          0,       1,     1,         false},
    {Module::filter,          "drywetCh0",          "%",         kDisplayPercent,        0,       1,     1,         true},
    {Module::filter,          "drywetCh1",          "%",         kDisplayPercent,        0,       1,     1,         true},
    {Module::sidechain,       "amount",             "amt.",      kDisplayAmount,         0,       1,     0.5f,      true},
    {Module::sidechain,       "response",           "amt.",      kDisplayAmount,         0,       1,     0.5f,      true},
    {Module::sidechain,       "on",                 "on/off",    kDisplayOnOff,          0,       1,     0.5f,      true},
    {Module::distortion,      "drive",              "amt",       kDisplayPlain,          0,       10,    0.5f,      true},
    {Module::distortion,      "crunch",             "amt",       kDisplayPlain,          0,       10,    0.5f,      true},
    {Module::distortion,      "outputVol",          "dB",        kDisplayDecibels,       -60,     3,     0.78f,     true},
    {Module::distortion,      "type",               "",          kDisplayDistortionType, 0,       4,     0,         true},
    {Module::distortion,      "lowcut",             "hz",        kDisplayFrequency,      6,       20000, 0.5f,      true},
    {Module::distortion,      "highcut",            "hz",        kDisplayFrequency,      6,       20000, 0.5f,      true},
    {Module::distortion,      "drywet",             "amt",       kDisplayAmount,         0,       1,     1,         false},
    {Module::distortion,      "bypassCh0",          "on/off",    kDisplayOnOff,          0,       1,     1,         false},
    {Module::distortion,      "bypassCh1",          "on/off",    kDisplayOnOff,          0,       1,     1,         false},
    {Module::distortion,      "drywetCh0",          "%",         kDisplayPercent,        0,       1,     1,         true},
    {Module::distortion,      "drywetCh1",          "%",         kDisplayPercent,        0,       1,     1,         true},
    {Module::distortion,      "bypass",             "On/Off",    kDisplayOnOff,          0,       1,     1,         false},
    {Module::vca,             "level",              "dB",        kDisplayDecibels,       -60,     3,     0.78f,     true},
    {Module::compressor,      "sidechainon",        "On/Off",    kDisplayOnOff,          0,       1,     0.5f,      false},
    {Module::compressor,      "threshold",          "dB",        kDisplayAmount,         -60,     6,     0.903f,    true},
    {Module::compressor,      "knee",               "%",         kDisplayPercent,        0,       30,    0.903f,    false},
    {Module::compressor,      "attack",             "ms",        kDisplayTime,           0,       100,   0.5f,      false},
    {Module::compressor,      "release",            "ms",        kDisplayTime,           0.005f,  500,   0.5f,      false},
    {Module::compressor,      "ratio",              " : 1",      kDisplayRatio,          1,       16,    0.5f,      true},
    {Module::compressor,      "outGain",            "dB",        kDisplayGainTrim,       -10,     10,    0.5f,      true},
    {Module::compressor,      "bypass",             "On/Off",    kDisplayOnOff,          0,       1,     1,         false},
    {Module::compressor,      "drywet",             "amt",       kDisplayAmount,         0,       1,     1,         false},
    {Module::compressor,      "bypassCh0",          "on/off",    kDisplayOnOff,          0,       1,     1,         false},
    {Module::compressor,      "bypassCh1",          "on/off",    kDisplayOnOff,          0,       1,     1,         false},
    {Module::compressor,      "drywetCh0",          "%",         kDisplayPercent,        0,       1,     1,         true},
    {Module::compressor,      "drywetCh1",          "%",         kDisplayPercent,        0,       1,     1,         true},
    {Module::limiter,         "threshold",          "dB",        kDisplayDecibels,       -60,     3,     0.78f,     true},
    {Module::limiter,         "bypass",             "On/Off",    kDisplayOnOff,          0,       1,     1,         false},
    {Module::limiter,         "width",              "%",         kDisplayPercent,        0,       1,     0,         true},
    {Module::limiter,         "bypassCh0",          "on/off",    kDisplayOnOff,          0,       1,     1,         false},
    {Module::limiter,         "bypassCh1",          "on/off",    kDisplayOnOff,          0,       1,     1,         false},
    {Module::limiter,         "drywetCh0",          "%",         kDisplayPercent,        0,       1,     1,         true},
    {Module::limiter,         "drywetCh1",          "%",         kDisplayPercent,        0,       1,     1,         true},
    {Module::output,          "level",              "dB",        kDisplayDecibels,       -60,     3,     0.78f,     true},
    {Module::keyboardFollow,  "retrigg_mode",       "type",      kDisplaySteps,          0,       3,     0,         true},
    {Module::vmox,            "phase_reset_on",     "On/Off",    kDisplayOnOff,          0,       1,     0,         false},
    {Module::oscillator,      "phase_reset_on",     "On/Off",    kDisplayOnOff,          0,       1,     0,         false},
    {Module::keyboardFollow,  "global_tune",        "semi tone", kDisplayFineTune,       -24,     24,    0.5f,      true},
    {Module::spareEq,         "low_cut",            "hz",        kDisplayFrequency,      5,       5000,  0.5f,      true},
    {Module::spareEq,         "high_cut",           "hz",        kDisplayFrequency,      100,     20000, 0.5f,      true},
    {Module::samplerEnvelope, "attack",             "sec.",      kDisplayTime,           0.001f,  2,     0.5f,      true},
    {Module::samplerEnvelope, "decay",              "sec.",      kDisplayTime,           0.0001f, 10,    0.5f,      true},
    {Module::samplerEnvelope, "sustain",            "%",         kDisplayPercent,        0,       1,     0.5f,      true},
    {Module::samplerEnvelope, "release",            "sec.",      kDisplayTime,           0.001f,  10,    0.5f,      true},
    {Module::samplerEnvelope, "level",              "%",         kDisplayPercent,        0,       1,     1,         true},
    {Module::spareEnvelope,   "zeroReset",          "On/Off",    kDisplayOnOff,          0,       1,     0,         false},
    {Module::ampEnvelope,     "zeroReset",          "On/Off",    kDisplayOnOff,          0,       1,     0,         false},
    {Module::pitchEnvelope,   "zeroReset",          "On/Off",    kDisplayOnOff,          0,       1,     0,         false},
    {Module::filterEnvelope,  "zeroReset",          "On/Off",    kDisplayOnOff,          0,       1,     0,         false},
    {Module::samplerEnvelope, "zeroReset",          "On/Off",    kDisplayOnOff,          0,       1,     0,         false},
    {Module::sampler,         "xfade",              "On/Off",    kDisplayOnOff,          0,       1,     1,         false},
    {Module::mixer,           "bypass_sampler_env", "On/Off",    kDisplayOnOff,          0,       1,     1,         false},
    {Module::filter,          "bypass_sampler_env", "On/Off",    kDisplayOnOff,          0,       1,     1,         false},
    {Module::keyboardFollow,  "bpm",                "bpm",       kDisplayBpm,            1,       200,   0.59799f,  true},
    {Module::keyboardFollow,  "bend",               "semi tone", kDisplaySemitones,      1,       48,    0.5f,      true},
    {Module::sampler,         "stretch_on",         "On/Off",    kDisplayOnOff,          0,       1,     0,         false},
    {Module::sampler,         "stretch_length",     "",          kDisplayStretchLength,  0,       1,     0.428571f, false},
    {Module::sampler,         "stretch_split",      "",          kDisplayStretchSplit,   0,       1,     0.5f,      false},
}};
// clang-format on

ParameterInfo expand(Param index, const Row& row, int paramInModule)
{
    // The index is not checked, so a new module needs its entry in kModuleNames, and kNumModules
    // has to grow with it, before a row may use it.
    const auto& names = kModuleNames[static_cast<size_t>(row.module)];
    // The stretch switch is labelled "STRETCH" where its row name would give "STRETCH_ON". Just
    // the label is replaced; the id still ends in "stretch_on", so presets are not affected.
    // Underscores survive the upper-casing: "loop_start" reads "LOOP_START".
    const auto longNameEnd =
        index == Param::samplerStretchOn ? juce::String("STRETCH") : juce::String(row.name).toUpperCase();

    // These initialisers must follow the order in which ParameterInfo declares its fields, or C++
    // rejects them, but a field left out would compile and silently keep its default. For a row
    // named "loop_on" whose module entry is "Synth_voice_0_Sampler1" and "Sampler 1", the id is
    // "Synth_voice_0_Sampler1_loop_on" and the long name "Sampler 1 : LOOP_ON". The three
    // parameters flagged at the end are picked by Param rather than by a column in the row, so
    // renaming a row does not change the flag.
    return {.index = index,
            .module = row.module,
            .paramInModule = paramInModule,
            .id = juce::String(names.idPrefix) + "_" + row.name,
            .longName = juce::String(names.label) + " : " + longNameEnd,
            .unit = row.unit,
            .displayType = row.displayType,
            .minValue = row.minValue,
            .maxValue = row.maxValue,
            .defaultValue = row.defaultValue,
            .automatable = row.automatable,
            .excludedFromPreset =
                index == Param::retriggerMode || index == Param::vmoxPhaseReset || index == Param::oscPhaseReset};
}

// Expands the rows in one pass from first to last. The direction matters, as paramInModule is a
// running count: going backwards or skipping a row would renumber parameters.
std::array<ParameterInfo, kNumParams> buildTable()
{
    std::array<ParameterInfo, kNumParams> table;
    // The braces are needed: they start the counters at 0, and without them the first numbers
    // would be indeterminate.
    std::array<int, kNumModules> countPerModule{};
    // The postfix increment hands over the count so far and then adds one, so a module's first row
    // gets 0. Rows of a module need not be adjacent: the mixer has seven together, numbered 0 to
    // 6, and its bypass_sampler_env much further down gets 7. A row inserted in the middle would
    // shift the numbers of its module's later rows and the Param of the rows below it; one added
    // at the end shifts none, provided Param gains its value at the end too.
    for (size_t i = 0; i < kRows.size(); ++i)
        table[i] = expand(static_cast<Param>(i), kRows[i], countPerModule[static_cast<size_t>(kRows[i].module)]++);
    return table;
}
} // namespace

// The span has kNumParams entries and stays valid until static objects are destroyed at exit, so
// callers may keep it or references into it. The table does not change once built, so several
// threads can read it at the same time.
std::span<const ParameterInfo> getParameterTable()
{
    // Built on the first call rather than at program start, so static initialisers in other source
    // files can ask for it whatever order they run in. C++ makes threads that arrive together wait
    // for a single build. That first call allocates the strings and is much slower than later
    // ones, so it should not fall to a time-critical thread.
    static const auto table = buildTable();
    // Converts the array to a pointer and a length without copying it. This works because the
    // array is static; a local one would be gone once the function returned.
    return table;
}

// Finds the entry by position, with no search and no comparison of ids. The entry's own index
// field equals the argument, because expand stored the position it was given.
const ParameterInfo& getParameterInfo(Param index)
{
    // Span indexing does not check its bounds, so the argument must be below kNumParams; a larger
    // one would read past the end of the table.
    return getParameterTable()[static_cast<size_t>(index)];
}
