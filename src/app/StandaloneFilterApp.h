#pragma once

#include "app/AppProperties.h"
#include "app/StandaloneFilterWindow.h"
#include "ui/controls/LookAndFeel.h"

#include <optional>

/** The application: it opens the one window, and closes it in good order. */
class StandaloneFilterApp : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override;
    const juce::String getApplicationVersion() override;

    void initialise(const juce::String& commandLine) override;
    void shutdown() override;
    void systemRequestedQuit() override;

private:
    std::optional<zor::SharedLookAndFeel> lookAndFeel;
    std::optional<zor::AppProperties> appProperties;
    std::unique_ptr<StandaloneFilterWindow> mainWindow;
};
