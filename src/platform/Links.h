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
/** Opens the link's address; `onFailure` as for `openAddress`, with the address. */
void openLink(Link link, std::function<void(const juce::String& address)> onFailure = {});

/** The text that ends an error message which asks the user to get in touch. */
juce::String supportContact();
} // namespace zor
