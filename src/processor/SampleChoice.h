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

/** Takes folders into the library in the background and files at once, and puts the first readable file on the
    sampler. False when there were files but none could be taken in; the sampler is then as it was. */
bool takeInAndChoose(ZOR_ProcessorInterface& processor, const juce::StringArray& paths);

/** Markers that suited one sample mean nothing in another. */
void resetSampleMarkers(ZOR_ProcessorInterface& processor);
} // namespace zor
