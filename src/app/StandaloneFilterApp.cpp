#include "app/StandaloneFilterApp.h"

#include "platform/Product.h"
#include "platform/WindowSystem.h"

#include <iostream>

namespace
{
constexpr int kQuitRetryMs = 100;
}

const juce::String StandaloneFilterApp::getApplicationName()
{
    return zor::kProductName;
}

const juce::String StandaloneFilterApp::getApplicationVersion()
{
    return zor::kProductVersion;
}

void StandaloneFilterApp::initialise(const juce::String&)
{
    if (juce::Desktop::getInstance().isHeadless())
    {
        std::cerr << zor::kProductName << ": cannot open a window, because there is no display\n";
        setApplicationReturnValue(EXIT_FAILURE);
        quit();
        return;
    }

    zor::suppressAutoRepeatReleases();
    zor::deliverQueuedEventsPromptly();
    lookAndFeel.emplace();
    appProperties.emplace();
    mainWindow = std::make_unique<StandaloneFilterWindow>(*appProperties);
    mainWindow->show();
}

void StandaloneFilterApp::systemRequestedQuit()
{
    if (juce::ModalComponentManager::getInstance()->cancelAllModalComponents())
        juce::Timer::callAfterDelay(kQuitRetryMs,
                                    []
                                    {
                                        if (auto* app = getInstance())
                                            app->systemRequestedQuit();
                                    });
    else
        quit();
}

void StandaloneFilterApp::shutdown()
{
    // An interrupt from the terminal comes straight here, and an open pop-up would outlive what it shows.
    juce::ModalComponentManager::deleteInstance();

    mainWindow.reset();
    appProperties.reset();
    lookAndFeel.reset();
}
