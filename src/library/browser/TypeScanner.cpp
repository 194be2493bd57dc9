/*
 * Works through queues of samples on one low-priority thread. The message thread fills the queues
 * under a lock and wakes the thread, which leaves its findings in a list for takeFindings to
 * empty. A sample is first measured, from its stored analysis or its audio file, and one with a
 * length but no analysis is then queued for listening.
 */
#include "library/browser/TypeScanner.h"

#include "analysis/SoundType.h"
#include "analysis/WaveformSummary.h"
#include "library/SampleManager.h"
#include "library/browser/PlayedSound.h"
#include "platform/Threads.h"

namespace zor
{
namespace
{
namespace AnalysisFile = SampleBrowserTags::AnalysisFile;
using SampleBrowserTags::AnalysisResult;

ZOR_SampleDescriptor takeFirst(std::deque<ZOR_SampleDescriptor>& queue)
{
    auto first = std::move(queue.front());
    queue.pop_front();
    return first;
}
} // namespace

TypeScanner::TypeScanner() : Thread("Quarvo sample types")
{
    startThread(Priority::low);
}

TypeScanner::~TypeScanner()
{
    // The thread uses the queues and the lock, so it must have ended before they are destroyed.
    stopThread(kWaitForever);
}

void TypeScanner::scan(std::deque<ZOR_SampleDescriptor> samples)
{
    const std::scoped_lock guard(lock);
    toMeasure = std::move(samples);
    toListenTo.clear();
    // Tells doNextJob that a sample it is measuring belongs to a replaced queue, and must not get
    // into the new listening queue.
    ++scanNumber;
    notify();
}

void TypeScanner::scanToo(std::deque<ZOR_SampleDescriptor> samples)
{
    const std::scoped_lock guard(lock);
    std::ranges::move(samples, std::back_inserter(toMeasure));
    notify();
}

void TypeScanner::removeLeftovers(juce::StringArray uuidsToKeep)
{
    const std::scoped_lock guard(lock);
    // The list is itself the request: an empty one starts no deletion.
    survivors = std::move(uuidsToKeep);
    notify();
}

std::vector<TypeScanner::Finding> TypeScanner::takeFindings()
{
    const std::scoped_lock guard(lock);
    return std::exchange(findings, {});
}

int TypeScanner::getRemaining() const
{
    const std::scoped_lock guard(lock);
    return static_cast<int>(toListenTo.size());
}

bool TypeScanner::isIdle() const
{
    const std::scoped_lock guard(lock);
    // A sample in hand is in no queue, hence the flag. It is cleared under the same hold of the
    // lock that stores the finding, so no moment between the two looks idle.
    return !isWorking && toMeasure.empty() && toListenTo.empty() && survivors.isEmpty() && findings.empty();
}

void TypeScanner::run()
{
    // A notify that comes before the wait is remembered, so work added just after doNextJob
    // returned false is not slept through.
    while (!threadShouldExit())
        if (!doNextJob())
            wait(-1);
}

bool TypeScanner::doNextJob()
{
    std::unique_lock guard(lock);
    // Runs a job without the lock, so that the message thread is not held up by file work, and has
    // the lock again before the queues or findings are touched.
    const auto unlocked = [&](const auto& job)
    {
        isWorking = true;
        guard.unlock();
        job();
        guard.lock();
        isWorking = false;
    };

    Finding finding;
    if (!toMeasure.empty())
    {
        const int scanAtStart = scanNumber;
        const auto sample = takeFirst(toMeasure);
        unlocked([&] { finding = measure(sample); });
        // Such a sample is reported twice: now with its length alone, and again with its analysis
        // once it has been listened to.
        if (finding.seconds > 0.0 && finding.analysis == nullptr && scanNumber == scanAtStart)
            toListenTo.push_back(sample);
    }
    else if (!survivors.isEmpty())
    {
        // The list is emptied while the lock is still held, so one that arrives during the
        // deletion is kept for the next round.
        unlocked([this, uuids = std::exchange(survivors, {})]
                 { AnalysisFile::removeLeftovers(analysisFolder, uuids); });
        return true;
    }
    else if (!toListenTo.empty())
        unlocked([&, sample = takeFirst(toListenTo)] { finding = listenTo(sample); });
    else
        return false;

    findings.push_back(std::move(finding));
    return true;
}

TypeScanner::Finding TypeScanner::measure(const ZOR_SampleDescriptor& sample) const
{
    Finding finding{sample.uuid};
    const auto file = ZOR_SampleManager::getSampleFile(sample);
    if (!file.existsAsFile())
        return finding;

    if (auto stored = AnalysisFile::read(analysisFolder, sample.uuid, file))
        finding = {sample.uuid, stored->seconds, std::make_shared<AnalysisResult>(std::move(*stored))};

    if (finding.seconds <= 0.0)
    {
        const auto reader = openAudioFile(file);
        finding.seconds = reader != nullptr ? lengthInSeconds(*reader) : 0.0;
    }
    return finding;
}

TypeScanner::Finding TypeScanner::listenTo(const ZOR_SampleDescriptor& sample) const
{
    const auto file = ZOR_SampleManager::getSampleFile(sample);
    // Taken before the file is read, so that a change made while listening is not covered by the
    // stored stamp.
    const auto stamp = stampOf(file);
    const auto reader = openAudioFile(file);
    if (reader == nullptr)
        return {sample.uuid};

    const auto sound = readPlayedSound(*reader);
    const auto character = classifySound(sound);
    // The length is that of the whole file, though the sound may be cut to what is played.
    const auto result = std::make_shared<AnalysisResult>(
        AnalysisResult{character.type, character.styles, peakBars(sound), barColours(sound), lengthInSeconds(*reader)});

    // When this fails, the next run listens again.
    std::ignore = AnalysisFile::write(analysisFolder, sample, stamp, *result);
    return {sample.uuid, result->seconds, result};
}
} // namespace zor
