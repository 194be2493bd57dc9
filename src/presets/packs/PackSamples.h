#pragma once

#include "library/SampleDescriptor.h"

namespace zor
{
/** Whether the unpacked audio may leave its folder, when no other sample of the manifest needs it after this one. */
enum class Handover
{
    move,
    copy
};

/** Takes one sample of a manifest into the library: its audio from `unpackedFolder`, and a row when its uuid is new.

    The manifest is not trusted. A sample that it would put outside the library is passed over, which is no failure,
    and the audio of another sample is never replaced. */
[[nodiscard]] bool importPackSample(const ZOR_SampleDescriptor& sample, const juce::File& unpackedFolder,
                                    Handover handover = Handover::copy);
} // namespace zor
