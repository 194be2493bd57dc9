#pragma once

#include <juce_core/juce_core.h>

#include <iosfwd>

namespace zor
{
/** Answers a call from a host's integration of hardware controllers, and returns whether it was one that we know.

    The upper half of `index` says whether the host queries, sets or wants a description of a value, and the lower
    half which value. What the host sets is only written to `log`. */
bool handleVendorCall(juce::int32 index, juce::pointer_sized_int dataSize, void* data, std::ostream& log);
} // namespace zor
