#include "app/StandaloneFilterApp.h"

#include "platform/Product.h"
#include "platform/WindowSystem.h"

#include <csignal>
#include <iostream>

namespace
{
constexpr int kQuitRetryMs = 100;

/** A logout or a service manager ends a program with a terminate signal. The framework takes an interrupt from the
    terminal as a quit that closes the window in good order, which keeps the sound, so a terminate signal is passed
    on as one. */
void quitInGoodOrderWhenTerminated()
{
    struct sigaction action = {};
    action.sa_handler = [](int) { std::raise(SIGINT); };
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGTERM, &action, nullptr);
}
} // namespace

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

    quitInGoodOrderWhenTerminated();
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
