#pragma once

#include "app/rig/Screen.h"
#include "app/rig/SoundServer.h"
#include "support/VirtualDisplay.h"

#include <functional>

namespace test
{
class Instrument;

/** The real program on a virtual display with a real sound server, used by mouse and keys.

    Positions are design pixels of the main window (960 x 700), whatever the zoom. Whatever waits throws when the
    program does not get there, which fails the test. With QUARVO_SCREENSHOTS set to a folder, `screenshot` saves
    pictures there. */
class RunningApp
{
public:
    /** Sets the scene, on a screen of this size. The program runs from `start` on, so that a test can fill the data
        folder first. */
    explicit RunningApp(juce::Point<int> screenSize = {kScreenWidth, kScreenHeight});
    ~RunningApp();

    /** Saves a preset for the program to start with: a sine that holds its level while the key is down, sounds at
        the pitch of its note and ends quickly, changed as `adjust` says. */
    static void writeStartPreset(const std::function<void(Instrument&)>& adjust = {});

    /** Returns once the window is drawn and has the focus, and sound runs. */
    void start(const juce::StringArray& environment = {});
    void startWithoutSound();

    /** From now on the program starts with a /dev/shm of its own, which goes when it ends, so that nothing it
        leaves there reaches the machine's. `prepare`, shell commands with full paths, runs in it first. */
    void useOwnSharedMemory(const juce::String& prepare = ":");

    /** The first half of `start`: returns once the window is drawn. */
    void launch(juce::StringArray environment = {});
    pid_t getProcessId() const { return program->getId(); }

    /** Closes the window, and gives the program's exit status. */
    int quit();
    bool isRunning() { return program && !program->exitStatus(); }

    screen::Window window() const;
    juce::Point<int> toScreen(juce::Point<int> position) const;

    void keyDown(const juce::String& key) const { xdotool({"keydown", key}); }
    void keyUp(const juce::String& key) const { xdotool({"keyup", key}); }
    void press(const juce::String& key) const { xdotool({"key", key}); }
    void type(const juce::String& text) const { xdotool({"type", text}); }

    void moveMouse(juce::Point<int> position) const;
    void click(juce::Point<int> position, int button = 1) const;
    void doubleClick(juce::Point<int> position) const;
    void drag(juce::Point<int> from, juce::Point<int> to) const { dragOnScreen(toScreen(from), toScreen(to)); }
    static void dragOnScreen(juce::Point<int> from, juce::Point<int> to);
    /** The same, but the button is let go only once `isTaken` holds: a window that another program owns answers a
        drag in its own time, and one let go before that drops nothing. */
    static void dragOnScreen(juce::Point<int> from, juce::Point<int> to, const std::function<bool()>& isTaken);
    /** Drags from a window of `source`'s onto this program's, and lets go once this program has answered the drag.
        Returns once `source` has said in `sourceErrors` that its drag is over: a source that ends sooner may take
        the drop with it. */
    void dropFrom(const Process& source, const juce::File& sourceErrors, juce::Point<int> from,
                  juce::Point<int> to) const;

    /** Waits for a pop-up menu and chooses by arrow keys; headers, separators and disabled items do not count. */
    void chooseFromMenu(int itemIndex) const;
    /** The same with the mouse, in a menu of `numItems` plain items. */
    void clickMenuItem(int itemIndex, int numItems) const;
    void chooseFromOptionsMenu(int itemIndex) const;
    void clickOptionsMenu() const;
    static bool showsMenu();

    /** Waits for a window of this title: a dialog, a message box or a file chooser. */
    static screen::Window waitForWindow(const juce::String& title);
    void waitForFocus() const;

    /** Waits for a window of this title that shows `words`, read off the screen, and gives all that it says; what it
        says instead, when it never does. */
    static juce::String waitForText(const juce::String& title, const juce::String& words);

    /** Ends the dialog of this title with Return, after typing `fileName` into it if it is a file chooser. */
    void answer(const juce::String& title, const juce::String& fileName = {}) const;

    juce::Image look(juce::Rectangle<int> area) const;

    /** Does `action`, and waits until `area` has changed and stands still again. */
    void expectChange(juce::Rectangle<int> area, const std::function<void()>& action) const;
    void waitUntilStill(juce::Rectangle<int> area) const;
    [[nodiscard]] bool shows(juce::Colour colour, juce::Rectangle<int> area) const;
    void screenshot(const juce::String& name) const;

    /** What the program has asked the desktop to open so far, a line each. */
    juce::StringArray openedAddresses() const;

    /** From now on the desktop opens nothing it is asked to, and says why on its standard error. */
    static void breakOpener();

    /** What the program has written to its standard output and error so far. */
    juce::String terminal() const;

    static void xdotool(juce::StringArray arguments);

    SoundServer sound;

private:
    /** Whether the program's message thread is asleep, not at work or waiting for a core. */
    bool isIdle() const;

    std::optional<Process> program;
    juce::StringArray startedThrough;
};
} // namespace test
