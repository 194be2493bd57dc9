/*
 * Turns the command line into an Options value, or throws a Failure that explains why it cannot.
 * Options::parse() walks the arguments as name and value pairs, and the helpers convert and
 * range-check each text, so the renderer receives numbers already within their limits.
 */
#include "Options.h"

#include <charconv>
#include <climits>

namespace render
{
namespace
{
constexpr auto kUsage = "usage: quarvo-render --out FILE.wav [--rate 48000] [--block 512] [--seconds 1] "
                        "[--preset FILE.tesm] [--sample FILE [--root NOTE]] [--set PARAMETER_ID=NORMALISED]... "
                        "[--midi FRAME:HEXBYTES]...";

// The type of the limits selects the parser, so 1 and 1 << 16 accept whole numbers only. The whole
// text must be used up: "512.5" stops at the point and is refused, as is an empty text. The range
// test is written as a negation so that "nan", which fails every comparison, is refused too.
template <typename Number>
Number numberIn(const juce::String& text, Number lowest, Number highest)
{
    const std::string_view digits = text.toRawUTF8();
    Number number{};
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc() || end != digits.data() + digits.size() || !(number >= lowest && number <= highest))
        throw Failure("\"" + text + "\" is not a number from " + juce::String(lowest) + " to " + juce::String(highest));
    return number;
}

juce::File fileAt(const juce::String& path)
{
    // A relative path is resolved against the working directory, while an absolute one is kept as
    // it is.
    return juce::File::getCurrentWorkingDirectory().getChildFile(path);
}

// "480:903C64" adds the three bytes 90 3C 64 at frame 480. Without a colon there is nothing after
// it to decode, so bytes stays empty and the text is refused.
void addMidi(juce::MidiBuffer& midi, const juce::String& text)
{
    juce::MemoryBlock bytes;
    bytes.loadFromHexString(text.fromFirstOccurrenceOf(":", false, false));
    if (bytes.isEmpty())
        throw Failure("\"" + text + "\" is not FRAME:HEXBYTES");

    midi.addEvent(bytes.getData(), static_cast<int>(bytes.getSize()),
                  numberIn(text.upToFirstOccurrenceOf(":", false, false), 0, INT_MAX));
}
} // namespace

const char* Options::usage()
{
    return kUsage;
}

Options Options::parse(const juce::StringArray& arguments)
{
    if (arguments == juce::StringArray{"--help"} || arguments == juce::StringArray{"-h"})
        return {.help = true};
    // Every option takes exactly one value, so an even count also guarantees that arguments[i + 1]
    // exists in the loop.
    if (arguments.size() % 2 != 0)
        throw Failure(kUsage);

    Options options;
    // A repeated option replaces its earlier value, except --set and --midi, which accumulate.
    for (int i = 0; i < arguments.size(); i += 2)
    {
        const auto& name = arguments[i];
        const auto& text = arguments[i + 1];

        if (name == "--out")
            options.out = fileAt(text);
        else if (name == "--rate")
            options.rate = numberIn(text, 8000.0, 384000.0);
        else if (name == "--block")
            options.block = numberIn(text, 1, 1 << 16);
        else if (name == "--seconds")
            options.seconds = numberIn(text, 0.0, 1200.0);
        else if (name == "--preset")
            options.preset = fileAt(text);
        else if (name == "--sample")
            options.sample = fileAt(text);
        else if (name == "--root")
            options.root = numberIn(text, 0, 127);
        else if (name == "--set")
            options.values.emplace_back(text.upToFirstOccurrenceOf("=", false, false),
                                        numberIn(text.fromFirstOccurrenceOf("=", false, false), 0.0f, 1.0f));
        else if (name == "--midi")
            addMidi(options.midi, text);
        else
            throw Failure(kUsage);
    }

    if (options.out == juce::File())
        throw Failure(kUsage);
    return options;
}
} // namespace render
