// A window that stands for another program. It prints the path of each file that is dropped on it, and a drag from
// it carries the paths that it was started with. On its standard error it says when a drag has come over it, by when
// the program that the drag comes from knows that a drop will be taken, and when a drag of its own is over, by when
// the window where it ended has what it was offered.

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
    void mouseDown(const juce::MouseEvent&) override { isDragging = false; }

    void mouseDrag(const juce::MouseEvent&) override
    {
        if (!std::exchange(isDragging, true))
            juce::DragAndDropContainer::performExternalDragDropOfFiles(offered, false, this,
                                                                       [] { std::cerr << "let go" << std::endl; });
    }

    bool isInterestedInFileDrag(const juce::StringArray&) override { return true; }
    void fileDragEnter(const juce::StringArray&, int, int) override { std::cerr << "over" << std::endl; }
    void filesDropped(const juce::StringArray& files, int, int) override
    {
        std::cout << files.joinIntoString("\n") << std::endl;
    }

    juce::StringArray offered;
    bool isDragging = false;
};
} // namespace

int main(int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI framework;
    DropWindow window;
    window.offered = juce::StringArray(argv + 1, argc - 1);
    juce::MessageManager::getInstance()->runDispatchLoop();
}
