#pragma once

#include "interfaces/ProcessorInterface.h"
#include "library/SampleDescriptor.h"

#include <juce_core/juce_core.h>

/** What happens when the user chooses a sample, whichever way. Message thread. */
namespace zor
{
/** Puts a library sample on the sampler, notes it as recently used and resets the markers. When its file is missing
    the result is false and the sample manager names it as missing. */
bool chooseSample(ZOR_ProcessorInterface& processor, const juce::String& uuid);

/** Puts a sample of the recent list back on the sampler at the root note that it had then, and resets the markers.
    It stays where it is in the list. False when its file is missing or the library no longer has it. */
bool chooseRecentSample(ZOR_ProcessorInterface& processor, const ZOR_SampleDescriptor& recent);

/** What became of the files among the paths of a drop or a choice. */
struct TakeInOutcome
{
    bool noneCameIn = false;              ///< there were files, and the sampler is as it was
    bool importsFolders = false;          ///< there were folders, and their import has begun
    juce::Array<juce::File> notCopied{};  ///< readable, but there was no room for their copies, or no way
    juce::String notSaved{};              ///< why the rows of those that were copied could not be written
    juce::String describeProblem() const; ///< what the user is told; empty when all went well
};

/** Takes folders into the library in the background and files at once, and puts the first readable file on the
    sampler. */
TakeInOutcome takeInAndChoose(ZOR_ProcessorInterface& processor, const juce::StringArray& paths);

/** Markers that suited one sample mean nothing in another. */
void resetSampleMarkers(ZOR_ProcessorInterface& processor);
} // namespace zor
