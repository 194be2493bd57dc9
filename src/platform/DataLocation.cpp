#include "platform/DataLocation.h"

namespace zor
{
namespace
{
juce::File productFolderIn(const juce::File& base)
{
    return base.getChildFile("ZOR").getChildFile(kProductName);
}

/** The framework's special folders ignore the XDG variables. A relative value counts as unset, as XDG asks. */
[[maybe_unused]] juce::File xdgFolder(const char* variable, const char* defaultBelowHome)
{
    const auto value = juce::SystemStats::getEnvironmentVariable(variable, {});
    if (value.startsWithChar('/'))
        return {value};

    return juce::File::getSpecialLocation(juce::File::userHomeDirectory).getChildFile(defaultBelowHome);
}
} // namespace

juce::File dataFolderLocation()
{
#if JUCE_MAC
    return productFolderIn(juce::File("/Library/Application Support"));
#else
    return productFolderIn(xdgFolder("XDG_DATA_HOME", ".local/share"));
#endif
}

juce::File configFolderLocation()
{
#if JUCE_MAC
    return productFolderIn(juce::File("~/Library/Application Support"));
#else
    return productFolderIn(xdgFolder("XDG_CONFIG_HOME", ".config"));
#endif
}
} // namespace zor
