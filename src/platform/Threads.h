#pragma once

#include <juce_core/juce_core.h>

namespace zor
{
/** For `stopThread`. After any other time the framework abandons a thread that a busy machine has merely kept
    waiting, and that thread then runs on in freed memory. */
inline constexpr int kWaitForever = -1;

/** The framework's, but it waits for its thread to end however long that takes. */
class SliceThread : public juce::TimeSliceThread
{
public:
    using TimeSliceThread::TimeSliceThread;
    ~SliceThread() override { stopThread(kWaitForever); }
};
} // namespace zor
