#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <optional>
#include <stdexcept>
#include <vector>

namespace render
{
/** Ends the run with one line on stderr. */
struct Failure : std::runtime_error
{
    explicit Failure(const juce::String& text) : std::runtime_error(text.toStdString()) {}
};

struct Options
{
    /** Throws a Failure for a command line that makes no sense. */
    static Options parse(const juce::StringArray& arguments);
    static const char* usage();

    bool help = false; ///< asked for the usage, and for nothing else

    juce::File out;
    double rate = 48000.0;
    int block = 512;
    double seconds = 1.0;
    std::optional<juce::File> preset;
    std::optional<juce::File> sample;
    std::optional<int> root;
    std::vector<std::pair<juce::String, float>> values; ///< normalised, by parameter id
    juce::MidiBuffer midi;
};
} // namespace render
