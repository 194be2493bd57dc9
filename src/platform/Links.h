#pragma once

#include <juce_core/juce_core.h>

/** Where the program can send the user. Each leads to a page of the user guide that ships with it, unless the
    packager has given it an address: see cmake/Links.cmake. */
enum class Link
{
    home,
    packs,
    packHelp,
    walkThrough,
    tutorial,
    quickTips,
    blog,
    community,
    support
};

namespace zor
{
juce::String addressOf(Link link);
void openLink(Link link);

/** The text that ends an error message which asks the user to get in touch. */
juce::String supportContact();
} // namespace zor
