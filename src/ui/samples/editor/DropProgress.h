#pragma once

#include "library/imported/ImportedLibraryTask.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace zor
{
/** The line under the waveform that follows the import of dropped folders, which runs in the background: how far
    it has come, and then, for a while, what came in and what did not. Message thread. */
class DropProgress final : public juce::Component, private juce::Timer
{
public:
    explicit DropProgress(const ZOR_ImportedLibraryTask& importTask);

    /** From the start of an import of dropped folders. */
    void follow();

    const juce::String& getText() const { return text; }

private:
    void timerCallback() override;
    void paint(juce::Graphics& g) override;
    void show(const juce::String& newText, std::optional<float> newProgress, bool isBadNews);

    const ZOR_ImportedLibraryTask& task;
    bool isFollowing = false;
    juce::uint32 outcomeShownAt = 0;

    juce::String text;
    std::optional<float> progress; ///< 0 to 1 while the files are copied and added
    bool saysBadNews = false;
};
} // namespace zor
