#pragma once

#include "library/SampleDescriptor.h"
#include "platform/Folders.h"

namespace SampleBrowserTags
{
/** What listening to a sample has found. */
struct AnalysisResult
{
    juce::String type{}; ///< one of kSampleTypes, or empty
    juce::StringArray styles{};
    std::vector<float> bars{};              ///< kNumBars peaks from 0 to 1 over what is played, or none
    std::vector<juce::uint32> barColours{}; ///< one for each bar, or none
    double seconds = 0.0;                   ///< of the whole file

    bool operator==(const AnalysisResult&) const = default;
};

/** One JSON file for each sample keeps its analysis from run to run, and holds for as long as the sample's file
    keeps its size and its time. Any thread but the audio thread. */
namespace AnalysisFile
{
juce::File defaultFolder();

/** Always directly in `folder`, whatever the uuid holds. */
juce::File fileFor(const juce::File& folder, const juce::String& uuid);

/** None when the file is missing, damaged, or about another state of `sampleFile`. */
std::optional<AnalysisResult> read(const juce::File& folder, const juce::String& uuid, const juce::File& sampleFile);

/** `stamp` is that of the sample's file before it was read. */
juce::Result write(const juce::File& folder, const ZOR_SampleDescriptor& sample, const zor::FileStamp& stamp,
                   const AnalysisResult& result);

/** Deletes the analysis files of all samples but these. */
void removeLeftovers(const juce::File& folder, const juce::StringArray& uuidsToKeep);
} // namespace AnalysisFile
} // namespace SampleBrowserTags
