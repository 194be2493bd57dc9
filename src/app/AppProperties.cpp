/*
 * Loads the settings for all users as a fallback, then the user's own, and writes later changes
 * back after a pause.
 */
#include "app/AppProperties.h"

#include "platform/DataLocation.h"
#include "platform/SafeWrite.h"
#include "platform/SafeXml.h"

namespace zor
{
namespace
{
constexpr int kSaveDelayMs = 3000;
constexpr auto kRootTag = "PROPERTIES";
constexpr auto kAllUsersFolder = "/etc/xdg/ZOR/Quarvo";

void load(juce::PropertySet& properties, const juce::File& file)
{
    if (const auto root = parseUntrustedXmlFile(file))
        properties.restoreFromXml(*root);
}
} // namespace

AppProperties::AppProperties()
{
    load(forAllUsers, juce::File(kAllUsersFolder).getChildFile(getFile().getFileName()));
    setFallbackPropertySet(&forAllUsers);

    load(*this, getFile());
    // Restoring reports a change too, which is no reason to write the file again.
    needsSaving = false;
}

juce::File AppProperties::getFile()
{
    return configFolderLocation().getChildFile(juce::String(kProductName) + ".settings");
}

void AppProperties::propertyChanged()
{
    needsSaving = true;
    // Each change restarts the wait, so a burst is written once.
    startTimer(kSaveDelayMs);
}

void AppProperties::saveIfNeeded()
{
    stopTimer();
    // A failed write leaves the flag set for the next attempt.
    if (needsSaving)
        needsSaving = writeTextSafely(getFile(), createXml(kRootTag)->toString()).failed();
}
} // namespace zor
