/*
 * Polls a folder import ten times a second and shows it as one line of text with a thin bar, then
 * shows the outcome for twelve seconds and hides. follow starts the timer, and timerCallback moves
 * through three stages: the import runs, it has just ended, the outcome waits to be hidden. show
 * keeps the state that paint draws.
 */
#include "ui/samples/editor/DropProgress.h"

#include "ui/controls/LookAndFeel.h"
#include "ui/controls/Palette.h"

namespace zor
{
namespace
{
constexpr int kPollMs = 100;

/** Long enough to be read after a glance elsewhere. The box of a failure stays until it is answered. */
constexpr juce::uint32 kOutcomeShownMs = 12000;

constexpr float kBarHeight = 2.0f;
constexpr float kFontHeight = 12.0f;
} // namespace

DropProgress::DropProgress(const ZOR_ImportedLibraryTask& importTask) : task(importTask)
{
    setInterceptsMouseClicks(false, false);
    setVisible(false);
}

void DropProgress::follow()
{
    isFollowing = true;
    setVisible(true);
    startTimer(kPollMs);
    // Runs the first poll at once, so the line does not appear with old text for the first 100 ms.
    timerCallback();
}

void DropProgress::timerCallback()
{
    using Mode = ZOR_ImportedLibraryTask::Mode;
    if (task.getMode() == Mode::importFolders && task.isActive())
    {
        const int done = task.getProgressDone(), total = task.getProgressTotal();
        // Without a usable total there is text but no bar, which also avoids a division by zero.
        // With 3 of 12 done the bar gets 0.25.
        const bool counts = task.getStatus() != ImportStatus::scanning && total > 0;
        show(describeDropProgress(task.getStatus(), done, total),
             counts ? std::optional(static_cast<float>(done) / static_cast<float>(total)) : std::nullopt, false);
    }
    else if (std::exchange(isFollowing, false))
    {
        // The exchange has cleared the flag, so this runs once for each follow and the later ticks
        // fall through to the wait below.
        show(describeDropOutcome(task.getResults()), std::nullopt, leftFilesOut(task.getResults()));
        outcomeShownAt = juce::Time::getMillisecondCounter();
    }
    else if (juce::Time::getMillisecondCounter() - outcomeShownAt > kOutcomeShownMs)
    {
        // The elapsed time is an unsigned difference, so it stays right when the millisecond
        // counter wraps around.
        stopTimer();
        setVisible(false);
    }
}

void DropProgress::show(const juce::String& newText, std::optional<float> newProgress, bool isBadNews)
{
    // Most polls may bring nothing new, and those cost no repaint.
    if (newText == text && newProgress == progress && isBadNews == saysBadNews)
        return;

    text = newText;
    progress = newProgress;
    saysBadNews = isBadNews;
    repaint();
}

void DropProgress::paint(juce::Graphics& g)
{
    auto area = getLocalBounds().toFloat();
    const auto bar = area.removeFromTop(kBarHeight);
    if (progress)
    {
        g.setColour(kColourLine);
        g.fillRect(bar);
        g.setColour(kColourSamplerOrange);
        g.fillRect(bar.withWidth(bar.getWidth() * std::clamp(*progress, 0.0f, 1.0f)));
    }

    g.setColour(saysBadNews ? kColourSamplerOrange : kColourTextDim);
    g.setFont(LookAndFeel_ZOR::getTextFont(kFontHeight));
    g.drawFittedText(text, area.toNearestInt(), juce::Justification::centredLeft, 1, 1.0f);
}
} // namespace zor
