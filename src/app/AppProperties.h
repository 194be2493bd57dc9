#pragma once

#include <juce_events/juce_events.h>

namespace zor
{
/** What the application keeps between runs: devices, window position and the sound. It is the framework's
    properties file in form, but written so that a full disk or a crash cannot cut it short. Message thread. */
class AppProperties : public juce::PropertySet, private juce::Timer
{
public:
    AppProperties();
    ~AppProperties() override { saveIfNeeded(); }

    static juce::File getFile();

private:
    void propertyChanged() override;
    void timerCallback() override { saveIfNeeded(); }
    void saveIfNeeded();

    juce::PropertySet forAllUsers;
    bool needsSaving = false;
};
} // namespace zor
