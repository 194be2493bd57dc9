#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace zor
{
/** What the program found wrong and mended by itself, such as a damaged file that it set aside, and must tell the
    user about. It is told once, in the window, as soon as the window stands. Any thread. */
struct Notice
{
    juce::String title;
    juce::String text;

    bool operator==(const Notice&) const = default;
};

/** A notice that is waiting already is not added twice. */
void postNotice(const Notice& notice);

/** The notices posted so far, oldest first; each is given once. */
std::vector<Notice> takeNotices();
} // namespace zor
