#include "app/rig/RunningApp.h"

#include "platform/Product.h"
#include "support/Instrument.h"
#include "support/Sandbox.h"
#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <iostream>
#include <thread>

namespace test
{
namespace
{
constexpr double kDesignWidth = 960.0;
constexpr int kMenuBarHeight = 24;
constexpr int kDragSteps = 8;

/** Moves over a window that another program owns before a drop: its drag may begin only with the last of them. */
constexpr int kAnsweredMoves = 3;

/** How long both ends of a drag must go on sleeping before it is let go. */
constexpr auto kSleptOn = std::chrono::milliseconds(50);
constexpr auto kLookEvery = std::chrono::milliseconds(4);
constexpr auto kStillFor = std::chrono::milliseconds(200);
const juce::Rectangle<int> kWordmark{42, 21, 98, 24};
const juce::Colour kWordmarkColour{0xfffcc400};
constexpr int kOpenerFailed = 3; // the desktop has no program for the address

/** The desktop's opener, which notes each address and then does `then`. */
void writeOpener(const juce::String& then)
{
    const auto opener = scratchFile("bin/xdg-open");
    opener.replaceWithText("#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$0.log\"\n" + then, false, false, "\n");
    opener.setExecutePermission(true);
}

juce::File terminalLog()
{
    return scratchFile("terminal.log");
}

/** Whether the process's message thread is asleep, as it is with nothing to do, and not at work or waiting for a
    core. The state follows the name in brackets in its stat line: "S" asleep, "R" running or ready to. */
bool isAsleep(const Process& process)
{
    const auto stat = juce::File("/proc/" + juce::String(process.getId()) + "/stat").loadFileAsString();
    return stat.fromLastOccurrenceOf(")", false, false).trim().startsWithChar('S');
}

void waitFor(const juce::String& what, const std::function<bool()>& condition)
{
    // Each look is a round of questions to the X server, which the program is waiting for too.
    const auto unhurried = [&] { return condition() || (std::this_thread::sleep_for(kLookEvery), false); };
    if (!pumpUntil(unhurried))
        throw std::runtime_error("Waited in vain for " + what.toStdString());
}

std::optional<screen::Window> findWindow(const std::function<bool(const screen::Window&)>& matches)
{
    const auto all = screen::windows();
    const auto found = std::find_if(all.rbegin(), all.rend(), matches);
    return found != all.rend() ? std::optional(*found) : std::nullopt;
}

std::optional<screen::Window> findMenu()
{
    return findWindow([](const auto& window) { return window.title == "menu"; });
}

juce::StringArray moveTo(juce::Point<int> screenPosition)
{
    return {"mousemove", juce::String(screenPosition.x), juce::String(screenPosition.y)};
}
} // namespace

RunningApp::RunningApp(juce::Point<int> screenSize)
{
    useVirtualDisplay(screenSize);
    outputOf({"xset", "r", "on", "r", "rate", "200", "40"});

    // The program finds only this on its PATH. Without zenity there, its file choosers are the framework's own.
    writeOpener("");
}

RunningApp::~RunningApp()
{
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    if (program && test != nullptr && (testing::Test::HasFailure() || std::uncaught_exceptions() > 0))
    {
        screenshot(juce::String("failed-") + test->name());
        std::cerr << "The program wrote:\n" << terminal() << "\n";
    }
    EXPECT_TRUE(!program || isRunning()) << "the program has ended by itself";
}

void RunningApp::writeStartPreset(const std::function<void(Instrument&)>& adjust)
{
    Instrument instrument;
    instrument.parameter(Param::oscOctave).setRealValue(0.0f);
    instrument.set(Param::glide, 0.0f);
    instrument.set(Param::ampEnvSustain, 1.0f);
    for (const auto release : {Param::ampEnvRelease, Param::pitchEnvRelease, Param::filterEnvRelease})
        instrument.set(release, 0.2f);

    if (adjust)
        adjust(instrument);
    ASSERT_TRUE(instrument.processor->getPresetManager().savePreset("Start", {}).wasOk());
}

void RunningApp::launch(juce::StringArray environment)
{
    // Started by its name from the home folder, as a shell or a launcher starts an installed program.
    const auto folder = juce::File::getSpecialLocation(juce::File::currentExecutableFile).getParentDirectory();
    folder.getChildFile("quarvo").createSymbolicLink(scratchFile("bin/quarvo"), true);
    environment.add("PATH=" + scratchFile("bin").getFullPathName());
    const auto home = juce::File::getSpecialLocation(juce::File::userHomeDirectory);
    juce::StringArray command{"/usr/bin/env", "--chdir=" + home.getFullPathName()};
    command.addArray(startedThrough);
    command.add("quarvo");
    program.emplace(command, environment, terminalLog(), terminalLog());

    waitForWindow(zor::kProductName);
    waitFor("the first paint", [this] { return screen::countPixels(look(kWordmark), kWordmarkColour) > 0; });
}

void RunningApp::useOwnSharedMemory(const juce::String& prepare)
{
    // A mount namespace of its own. Root may make one; any other user may in a user namespace where they stay who
    // they are, which root inside a chroot may not have. Its mounts are made private first, so that the new one
    // reaches no other namespace; inside a chroot, where "/" is no mount, only that of /dev/shm can be. The
    // program's name follows the script, as its $0.
    startedThrough = {"/usr/bin/unshare", "--mount", "--propagation", "unchanged"};
    if (::geteuid() != 0)
        startedThrough.add("--map-current-user");
    startedThrough.addArray(
        juce::StringArray{"/bin/sh", "-c",
                          "{ /bin/mount --make-rprivate / 2>/dev/null || /bin/mount --make-private /dev/shm; } && "
                          "/bin/mount -t tmpfs quarvo-test /dev/shm && (cd /dev/shm && " +
                              prepare + ") && exec \"$0\""});
}

void RunningApp::start(const juce::StringArray& environment)
{
    launch(environment);
    waitForFocus();
    waitFor("the audio device", [this] { return sound.hasClient(); });
}

void RunningApp::startWithoutSound()
{
    launch({"PULSE_SERVER=unix:/nowhere"});
    waitForFocus();
}

int RunningApp::quit()
{
    screen::askToClose(window());
    waitFor("the program to end", [this] { return !isRunning(); });

    const int status = *program->exitStatus();
    program.reset();
    return status;
}

screen::Window RunningApp::waitForWindow(const juce::String& title)
{
    std::optional<screen::Window> found;
    waitFor("the window " + title,
            [&] { return (found = findWindow([&](const auto& w) { return w.title == title; })).has_value(); });
    return *found;
}

screen::Window RunningApp::window() const
{
    return waitForWindow(zor::kProductName);
}

void RunningApp::waitForFocus() const
{
    waitFor("the focus", [this] { return screen::focusedWindow() == window().id; });
}

juce::String RunningApp::waitForText(const juce::String& title, const juce::String& words)
{
    juce::String text;
    std::ignore = pumpUntil([&] { return (text = screen::readText(waitForWindow(title).bounds)).contains(words); });
    return text;
}

void RunningApp::answer(const juce::String& title, const juce::String& fileName) const
{
    const auto dialog = waitForWindow(title);
    waitFor("the focus of " + title, [&] { return screen::focusedWindow() == dialog.id; });

    if (fileName.isNotEmpty())
    {
        constexpr int kNameFieldFromBottom = 62;
        xdotool(moveTo({dialog.bounds.getCentreX(), dialog.bounds.getBottom() - kNameFieldFromBottom}));
        xdotool({"click", "1"});
        press("ctrl+a");
        type(fileName);
    }
    if (fileName.containsChar('/'))
        press("Return"); // the first only takes the chooser to the file's folder
    press("Return");
}

juce::Point<int> RunningApp::toScreen(juce::Point<int> position) const
{
    const auto bounds = window().bounds;
    return bounds.getPosition().translated(0, kMenuBarHeight) +
           (position.toDouble() * (bounds.getWidth() / kDesignWidth)).roundToInt();
}

void RunningApp::xdotool(juce::StringArray arguments)
{
    arguments.insert(0, "xdotool");
    run(arguments);
}

void RunningApp::moveMouse(juce::Point<int> position) const
{
    xdotool(moveTo(toScreen(position)));
}

void RunningApp::click(juce::Point<int> position, int button) const
{
    moveMouse(position);
    xdotool({"click", juce::String(button)});
}

void RunningApp::doubleClick(juce::Point<int> position) const
{
    moveMouse(position);
    xdotool({"click", "--repeat", "2", "--delay", "40", "1"});
}

void RunningApp::dragOnScreen(juce::Point<int> from, juce::Point<int> to)
{
    dragOnScreen(from, to, [] { return true; });
}

void RunningApp::dragOnScreen(juce::Point<int> from, juce::Point<int> to, const std::function<bool()>& isTaken)
{
    auto gesture = moveTo(from);
    gesture.addArray(juce::StringArray{"mousedown", "1"});
    for (int step = 1; step <= kDragSteps; ++step)
    {
        gesture.addArray(moveTo(from + (to - from) * step / kDragSteps));
        gesture.addArray(juce::StringArray{"sleep", "0.03"});
    }
    xdotool(gesture);

    // Only a move tells the other window where the drag is, and so makes it answer.
    int moves = 0;
    waitFor("the drag to be taken",
            [&] { return isTaken() || (xdotool(moveTo(to.translated(++moves % 2, 0))), false); });
    xdotool({"mouseup", "1"});
}

void RunningApp::dropFrom(const Process& source, const juce::File& sourceErrors, juce::Point<int> from,
                          juce::Point<int> to) const
{
    // The other program lets go of a drop only once this one has answered where the drag is, which neither of them
    // shows. Its first moves may come before it has begun the drag, so the pointer moves a few times more, and the
    // button goes up once both programs have slept on the last move: by then each has taken in what the other said.
    int moves = 0;
    const auto bothAsleep = [&] { return isIdle() && isAsleep(source); };
    dragOnScreen(from, to,
                 [&]
                 {
                     if (++moves <= kAnsweredMoves || !bothAsleep())
                         return false;
                     std::this_thread::sleep_for(kSleptOn);
                     return bothAsleep();
                 });
    waitFor("the drag to end", [&] { return sourceErrors.loadFileAsString().contains("let go"); });
}

void RunningApp::chooseFromMenu(int itemIndex) const
{
    waitFor("a menu", [] { return findMenu().has_value(); });
    for (int i = 0; i <= itemIndex; ++i)
        press("Down");
    press("Return");
    waitFor("the menu to close", [] { return !findMenu(); });
}

void RunningApp::clickMenuItem(int itemIndex, int numItems) const
{
    std::optional<screen::Window> menu;
    waitFor("a menu", [&] { return (menu = findMenu()).has_value(); });
    const auto bounds = menu->bounds;
    auto gesture =
        moveTo({bounds.getCentreX(), bounds.getY() + bounds.getHeight() * (2 * itemIndex + 1) / (2 * numItems)});

    // The menu looks at the button on a timer, and takes no click in the first quarter of a second.
    gesture.addArray(juce::StringArray{"sleep", "0.3", "mousedown", "1", "sleep", "0.1", "mouseup", "1"});
    xdotool(gesture);
    waitFor("the menu to close", [] { return !findMenu(); });
}

void RunningApp::chooseFromOptionsMenu(int itemIndex) const
{
    clickOptionsMenu();
    chooseFromMenu(itemIndex);
}

void RunningApp::clickOptionsMenu() const
{
    xdotool(moveTo(window().bounds.getPosition().translated(30, kMenuBarHeight / 2)));
    xdotool({"click", "1"});
}

bool RunningApp::showsMenu()
{
    return findMenu().has_value();
}

juce::Image RunningApp::look(juce::Rectangle<int> area) const
{
    return screen::capture({toScreen(area.getTopLeft()), toScreen(area.getBottomRight())});
}

void RunningApp::expectChange(juce::Rectangle<int> area, const std::function<void()>& action) const
{
    waitUntilStill(area);
    const auto before = look(area);
    action();
    waitFor("a change in " + area.toString(), [&] { return !screen::areEqual(before, look(area)); });
    waitUntilStill(area);
}

void RunningApp::waitUntilStill(juce::Rectangle<int> area) const
{
    // A program that a busy machine keeps waiting shows nothing new either, but it is not done.
    waitFor("stillness in " + area.toString(),
            [&]
            {
                const auto before = look(area);
                std::this_thread::sleep_for(kStillFor);
                return isIdle() && screen::areEqual(before, look(area)) && isIdle();
            });
}

bool RunningApp::isIdle() const
{
    return !program || isAsleep(*program);
}

bool RunningApp::shows(juce::Colour colour, juce::Rectangle<int> area) const
{
    return pumpUntil([&] { return screen::countPixels(look(area), colour) > 0; });
}

void RunningApp::screenshot(const juce::String& name) const
{
    if (const auto* folder = std::getenv("QUARVO_SCREENSHOTS"))
        takeScreenshot(juce::File(folder).getChildFile(name + ".png"));
}

void RunningApp::breakOpener()
{
    writeOpener("echo \"xdg-open: no method available for opening '$1'\" >&2\nexit " + juce::String(kOpenerFailed) +
                "\n");
}

juce::String RunningApp::terminal() const
{
    return terminalLog().loadFileAsString();
}

juce::StringArray RunningApp::openedAddresses() const
{
    juce::StringArray lines;
    scratchFile("bin/xdg-open.log").readLines(lines);
    lines.removeEmptyStrings();
    return lines;
}
} // namespace test
