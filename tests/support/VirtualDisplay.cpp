#include "support/VirtualDisplay.h"

#include "support/Sandbox.h"

#include <dlfcn.h>

#include <stdexcept>

namespace test
{
namespace
{
struct VirtualDisplay
{
    VirtualDisplay()
    {
        // The server picks a free display and prints its number when it is ready.
        if (!pumpUntil([this] { return numberFile.loadFileAsString().endsWithChar('\n'); }))
            throw std::runtime_error("Xvfb did not start");

        name = ":" + numberFile.loadFileAsString().trim();
        const auto readyFile = scratchFile("window-manager-ready");
        windowManager.emplace(juce::StringArray{"openbox", "--startup", "touch " + readyFile.getFullPathName()},
                              juce::StringArray{"DISPLAY=" + name});
        if (!pumpUntil([&] { return readyFile.exists(); }))
            throw std::runtime_error("openbox did not start");
    }

    const juce::File numberFile = scratchFile("display-number");
    Process server{
        {"Xvfb", "-displayfd", "1", "-screen", "0", "2048x1536x24", "-nolisten", "tcp", "-noreset"}, {}, numberFile};
    std::optional<Process> windowManager;
    juce::String name;
};
} // namespace

void useVirtualDisplay()
{
    // The framework would unload it at the end, and the leak check take what its globals hold for lost.
    ::dlopen("libX11.so.6", RTLD_LAZY | RTLD_NODELETE);

    static const VirtualDisplay display;
    ::setenv("DISPLAY", display.name.toRawUTF8(), 1);
}

void takeScreenshot(const juce::File& file)
{
    outputOf({"import", "-window", "root", "-trim", "+repage", file.getFullPathName()});
}
} // namespace test
