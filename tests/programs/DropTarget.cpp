// A window that stands for another program: it prints the path of each file that is dropped on it.

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

namespace
{
struct DropWindow : juce::Component, juce::FileDragAndDropTarget
{
    DropWindow() : Component("Drop target")
    {
        setOpaque(true);
        setBounds(20, 40, 200, 200);
        addToDesktop(juce::ComponentPeer::windowHasTitleBar);
        setVisible(true);
    }

    void paint(juce::Graphics& g) override { g.fillAll(juce::Colours::grey); }
    bool isInterestedInFileDrag(const juce::StringArray&) override { return true; }
    void filesDropped(const juce::StringArray& files, int, int) override
    {
        std::cout << files.joinIntoString("\n") << std::endl;
    }
};
} // namespace

int main()
{
    const juce::ScopedJuceInitialiser_GUI framework;
    const DropWindow window;
    juce::MessageManager::getInstance()->runDispatchLoop();
}
