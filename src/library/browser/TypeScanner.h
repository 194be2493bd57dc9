#pragma once

#include "library/browser/AnalysisFile.h"

#include <deque>

namespace zor
{
/** Learns about samples in the background, so that the browser never opens a file itself. It first measures all that
    it was given, which takes an analysis file or a header each, and then listens to those that have no valid analysis
    file and writes one. Every call is for the message thread, and only the destructor waits. */
class TypeScanner : private juce::Thread
{
public:
    struct Finding
    {
        juce::String uuid;
        double seconds = 0.0; ///< 0 for a file that is missing or cannot be read
        std::shared_ptr<const SampleBrowserTags::AnalysisResult> analysis{}; ///< null when only the length is known
    };

    TypeScanner();
    ~TypeScanner() override;

    /** Takes the place of what is still to do. The sample in hand is finished. */
    void scan(std::deque<ZOR_SampleDescriptor> samples);

    /** Adds to what is still to do. */
    void scanToo(std::deque<ZOR_SampleDescriptor> samples);

    /** Has the analysis files of all other samples deleted, before the next one is written. */
    void removeLeftovers(juce::StringArray uuidsToKeep);

    /** All that was found since the last call. */
    std::vector<Finding> takeFindings();

    /** How many samples are known to need listening to. */
    int getRemaining() const;

    /** Whether nothing is left to do, and nothing to take. */
    bool isIdle() const;

private:
    void run() override;
    bool doNextJob();
    Finding measure(const ZOR_SampleDescriptor& sample) const;
    Finding listenTo(const ZOR_SampleDescriptor& sample) const;

    const juce::File analysisFolder = SampleBrowserTags::AnalysisFile::defaultFolder();

    mutable std::mutex lock;
    std::deque<ZOR_SampleDescriptor> toMeasure, toListenTo;
    juce::StringArray survivors;
    std::vector<Finding> findings;
    int scanNumber = 0;
    bool isWorking = false;
};
} // namespace zor
