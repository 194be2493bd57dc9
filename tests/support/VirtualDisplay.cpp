#include "support/VirtualDisplay.h"

#include "support/Sandbox.h"

#include <dlfcn.h>

#include <map>
#include <stdexcept>

namespace test
{
namespace
{
struct VirtualDisplay
{
    explicit VirtualDisplay(juce::Point<int> size)
        : server({"Xvfb", "-displayfd", "1", "-screen", "0", juce::String(size.x) + "x" + juce::String(size.y) + "x24",
                  "-nolisten", "tcp", "-noreset"},
                 {}, numberFile)
    {
        // The server picks a free display and prints its number when it is ready.
        if (!pumpUntil([this] { return numberFile.loadFileAsString().endsWithChar('\n'); }))
            throw std::runtime_error("Xvfb did not start");

        name = ":" + numberFile.loadFileAsString().trim();
        const auto readyFile = scratchFile("window-manager-ready-" + juce::String(count));
        windowManager.emplace(juce::StringArray{"openbox", "--startup", "touch " + readyFile.getFullPathName()},
                              juce::StringArray{"DISPLAY=" + name});
        if (!pumpUntil([&] { return readyFile.exists(); }))
            throw std::runtime_error("openbox did not start");
    }

    const juce::File numberFile = scratchFile("display-number-" + juce::String(++count));
    Process server;
    std::optional<Process> windowManager;
    juce::String name;
    static inline int count = 0;
};
} // namespace

void useVirtualDisplay(juce::Point<int> screenSize)
{
    // The framework would unload it at the end, and the leak check take what its globals hold for lost.
    auto* xlib = ::dlopen("libX11.so.6", RTLD_LAZY | RTLD_NODELETE);

    // An error that the server reports, such as for a window of another program that went while it was asked about,
    // ends the process by default. The framework ignores them, as the program does, but it says so to Xlib only in
    // an application of its own, which a test is not.
    using ErrorHandler = int (*)(void*, void*);
    static const bool ignoresErrors = [xlib]
    {
        const auto setErrorHandler =
            xlib != nullptr ? reinterpret_cast<ErrorHandler (*)(ErrorHandler)>(::dlsym(xlib, "XSetErrorHandler"))
                            : nullptr;
        if (setErrorHandler != nullptr)
            setErrorHandler([](void*, void*) { return 0; });
        return setErrorHandler != nullptr;
    }();
    juce::ignoreUnused(ignoresErrors);

    static std::map<std::pair<int, int>, std::unique_ptr<VirtualDisplay>> displays;
    auto& display = displays[{screenSize.x, screenSize.y}];
    if (display == nullptr)
        display = std::make_unique<VirtualDisplay>(screenSize);
    ::setenv("DISPLAY", display->name.toRawUTF8(), 1);
}

void takeScreenshot(const juce::File& file)
{
    outputOf({"import", "-window", "root", "-trim", "+repage", file.getFullPathName()});
}
} // namespace test
