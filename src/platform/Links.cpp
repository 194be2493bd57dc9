#include "platform/Links.h"

#include "platform/Desktop.h"

#include <LinkTable.h>

namespace zor
{
namespace
{
/** The build tree is laid out like an installation, so this holds in both. The framework works out its
    executable file from the name it was started by, which is relative to the working folder when a shell found
    the program on the PATH; the host application's path comes from the kernel. */
juce::File guidePage(const char* name)
{
    const auto program = juce::File::getSpecialLocation(juce::File::hostApplicationPath);
    return program.getSiblingFile("../share/quarvo/guide").getChildFile(name);
}

const auto& rowOf(Link link)
{
    return kLinkTable[static_cast<size_t>(link)];
}
} // namespace

juce::String addressOf(Link link)
{
    const auto address = juce::String::fromUTF8(rowOf(link).address);
    return address.isNotEmpty() ? address : fileUri(guidePage(rowOf(link).guidePage));
}

void openLink(Link link, std::function<void(const juce::String& address)> onFailure)
{
    openAddress(addressOf(link),
                [address = addressOf(link), onFailure = std::move(onFailure)]
                {
                    if (onFailure)
                        onFailure(address);
                });
}

juce::String supportContact()
{
    const auto contact = juce::String::fromUTF8(kSupportContact);
    return contact.isNotEmpty() ? contact : addressOf(Link::support);
}
} // namespace zor
