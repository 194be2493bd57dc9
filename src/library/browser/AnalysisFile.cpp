/*
 * Keeps what was heard in a sample as a small JSON file named after its uuid, and gives it back
 * only while it still fits the sample. The size and time of the sample's file are written next to
 * the findings; on reading they are compared with the file as it is now, and a mismatch gives no
 * result. A file that is missing, too large or not parseable ends the same way, through the same
 * check.
 */
#include "library/browser/AnalysisFile.h"

#include "analysis/WaveformSummary.h"
#include "platform/Paths.h"
#include "platform/SafeJson.h"
#include "platform/SafeWrite.h"

#include <unordered_set>

namespace SampleBrowserTags::AnalysisFile
{
namespace
{
constexpr int kVersion = 1;
constexpr float kStepsPerBar = 1000.0f;

/** Those that we write are below 3 kB. */
constexpr juce::int64 kLargestFileBytes = 1 << 20;

// The stored time is compared as a double, which is exact for whole numbers up to 2^53, about
// 9e15. A time of 1,700,000,000,123,456,789 ns is beyond that, while its 1,700,000,000,123 ms fit.
juce::int64 modifiedMilliseconds(const zor::FileStamp& stamp)
{
    return stamp.modifiedNanoseconds / 1'000'000;
}

juce::var parse(const juce::File& file)
{
    juce::MemoryBlock bytes;
    const auto size = file.getSize();
    // The size is checked before loading, so a huge file is never read into memory. The empty var
    // returned here has a version that reads as 0, which describes() turns down.
    if (size <= 0 || size > kLargestFileBytes || !file.loadFileAsData(bytes))
        return {};
    return zor::parseUntrustedJson({bytes.begin(), bytes.getSize()});
}

// The span points into the array that `list` holds, so the parsed document must outlive it.
// Anything but an array counts as an empty list.
std::span<const juce::var> itemsOf(const juce::var& list)
{
    const auto* items = list.getArray();
    return items != nullptr ? std::span(items->begin(), items->end()) : std::span<const juce::var>();
}

/** Whole numbers are compared as doubles too: they fit, and a huge one cannot overflow. */
double numberOf(const juce::var& value)
{
    const double number = value;
    return std::isfinite(number) ? number : 0.0;
}

bool describes(const juce::var& json, const zor::FileStamp& stamp)
{
    return numberOf(json["version"]) == kVersion && itemsOf(json["bars"]).size() == zor::kNumBars &&
           numberOf(json["fileSize"]) == static_cast<double>(stamp.bytes) &&
           numberOf(json["fileModified"]) == static_cast<double>(modifiedMilliseconds(stamp));
}

// Undoes the toHexString in write: 255 is stored as "ff" and comes back as 255.
juce::uint32 colourFrom(const juce::var& text)
{
    return juce::CharacterFunctions::HexParser<juce::uint32>::parse(text.toString().getCharPointer());
}
} // namespace

juce::File defaultFolder()
{
    return ZOR_FileManager::getInstance()->libraryFolder.getChildFile("Analysis");
}

// write, read and removeLeftovers all get the name from here, so they agree on it. Slashes are
// dropped from the uuid: "a/b" gives "ab.json".
juce::File fileFor(const juce::File& folder, const juce::String& uuid)
{
    return zor::childNamed(folder, juce::File::createLegalFileName(uuid) + ".json");
}

std::optional<AnalysisResult> read(const juce::File& folder, const juce::String& uuid, const juce::File& sampleFile)
{
    const auto json = parse(fileFor(folder, uuid));
    if (!describes(json, zor::stampOf(sampleFile)))
        return std::nullopt;

    AnalysisResult result{.type = json["type"].toString(), .seconds = numberOf(json["seconds"])};
    for (const auto& style : itemsOf(json["styles"]))
        result.styles.add(style.toString());
    for (const auto& bar : itemsOf(json["bars"]))
        result.bars.push_back(static_cast<float>(std::clamp(numberOf(bar), 0.0, 1.0)));
    for (const auto& colour : itemsOf(json["barColours"]))
        result.barColours.push_back(colourFrom(colour));
    return result;
}

// If the sample's file changes while it is being analysed, the earlier stamp no longer matches it,
// and read ignores the result.
juce::Result write(const juce::File& folder, const ZOR_SampleDescriptor& sample, const zor::FileStamp& stamp,
                   const AnalysisResult& result)
{
    juce::Array<juce::var> bars, colours;
    // Three decimals keep the text short: a bar of 0.12345 becomes 123 steps and is written as
    // 0.123.
    for (const float bar : result.bars)
        bars.add(std::nearbyint(bar * kStepsPerBar) / double(kStepsPerBar));
    for (const auto colour : result.barColours)
        colours.add(juce::String::toHexString(colour));

    const juce::var json(new juce::DynamicObject());
    json.getDynamicObject()->getProperties() = {{"version", kVersion},
                                                {"uuid", sample.uuid},
                                                {"name", sample.name},
                                                {"fileSize", stamp.bytes},
                                                {"fileModified", modifiedMilliseconds(stamp)},
                                                {"seconds", result.seconds},
                                                {"type", result.type},
                                                {"styles", result.styles},
                                                {"bars", bars},
                                                {"barColours", colours}};

    // No waiting for the disk: a file that a power cut spoils is simply made anew.
    const auto text = juce::JSON::toString(json);
    return zor::writeFileSafely(
        fileFor(folder, sample.uuid),
        [&](juce::OutputStream& out) { return out.writeText(text, false, false, nullptr); }, zor::IfExists::replace,
        zor::Flush::later);
}

// Looks only directly in `folder` and only at .json files. With no uuids to keep, it deletes every
// one of them.
void removeLeftovers(const juce::File& folder, const juce::StringArray& uuidsToKeep)
{
    std::unordered_set<juce::String> namesToKeep;
    for (const auto& uuid : uuidsToKeep)
        namesToKeep.insert(fileFor(folder, uuid).getFileName());

    for (const auto& file : folder.findChildFiles(juce::File::findFiles, false, "*.json"))
        if (!namesToKeep.contains(file.getFileName()))
            file.deleteFile();
}
} // namespace SampleBrowserTags::AnalysisFile
