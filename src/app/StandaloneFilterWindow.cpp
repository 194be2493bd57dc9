#include "app/StandaloneFilterWindow.h"

#include "app/AudioProcessorEditor.h"
#include "platform/Product.h"
#include "ui/controls/Icon.h"
#include "ui/controls/Palette.h"

namespace
{
constexpr auto kWindowXKey = "windowX";
constexpr auto kWindowYKey = "windowY";
constexpr int kNoPosition = -100;
constexpr int kMenuBarHeight = 24;
constexpr float kIconScale = 0.5f;

/** Whether enough of a window's top edge is on some screen for the user to get hold of it. */
bool isWithinReach(juce::Rectangle<int> window)
{
    constexpr int kLeastGrip = 50;
    const auto& displays = juce::Desktop::getInstance().getDisplays();
    return displays.getRectangleList(true).intersectsRectangle(window.withHeight(1).reduced(kLeastGrip, 0));
}

/** The Tab key moves the focus as usual, but no control is given it for lack of a better one. The framework would
    hand the keys of a click on a waveform or a display, or of an overlay that closes, to the first box or button in
    reach, which would then take the arrow keys and Return unseen; here they stay with the window, which plays them. */
class NoDefaultFocus final : public juce::KeyboardFocusTraverser
{
public:
    juce::Component* getDefaultComponent(juce::Component*) override { return nullptr; }
};
} // namespace

StandaloneFilterWindow::StandaloneFilterWindow(juce::PropertySet& properties)
    : DocumentWindow(zor::kProductName, kColourBackground, minimiseButton | closeButton, false),
      settings(properties),
      pluginHolder(properties, [this](auto& processor) { return makeEditor(processor); })
{
    setUsingNativeTitleBar(true);
    setWantsKeyboardFocus(true);
    setMenuBar(this, kMenuBarHeight);
    showEditor();
}

StandaloneFilterWindow::~StandaloneFilterWindow()
{
    storePosition();
    setMenuBar(nullptr);
    clearContentComponent();
}

void StandaloneFilterWindow::show()
{
    restorePosition();
    addToDesktop();
    getPeer()->setIcon(zor::Icon(ArtworkData::application_icon_svg).createImage(kIconScale));
    setVisible(true);
    toFront(true);
}

void StandaloneFilterWindow::storePosition()
{
    // The corner of the frame, since that is what a window manager puts at the position that a new window asks for.
    auto bounds = getBounds();
    if (const auto* peer = getPeer(); peer != nullptr && peer->getFrameSizeIfPresent())
        peer->getFrameSizeIfPresent()->addTo(bounds);

    settings.setValue(kWindowXKey, bounds.getX());
    settings.setValue(kWindowYKey, bounds.getY());
}

void StandaloneFilterWindow::restorePosition()
{
    const juce::Point position(settings.getIntValue(kWindowXKey, kNoPosition),
                               settings.getIntValue(kWindowYKey, kNoPosition));
    const auto bounds = getBounds().withPosition(position);

    if (position.x != kNoPosition && position.y != kNoPosition && isWithinReach(bounds))
        setBounds(bounds);
    else
        centreWithSize(getWidth(), getHeight());
}

juce::AudioProcessorEditor* StandaloneFilterWindow::makeEditor(TesmoAudioProcessor& processor)
{
    auto* editor = new TesmoAudioProcessorEditor(processor);
    editor->onPainted = [this] { framePacer.notePaint(); };
    return editor;
}

void StandaloneFilterWindow::showEditor()
{
    setContentOwned(pluginHolder.getProcessor().createEditorIfNeeded(), true);
}

std::unique_ptr<juce::ComponentTraverser> StandaloneFilterWindow::createKeyboardFocusTraverser()
{
    return std::make_unique<NoDefaultFocus>();
}

void StandaloneFilterWindow::closeButtonPressed()
{
    juce::JUCEApplication::getInstance()->systemRequestedQuit();
}

juce::PopupMenu StandaloneFilterWindow::getMenuForIndex(int, const juce::String&)
{
    juce::PopupMenu menu;
    menu.addItem("Audio & Midi Settings", [this] { pluginHolder.showDeviceSettings(); });
    menu.addItem("Reset Quarvo", [this] { resetToDefaults(); });
    menu.addSeparator();
    menu.addItem("Save current state...", [this] { pluginHolder.saveStateToFile(); });
    menu.addItem("Load a saved state...", [this] { pluginHolder.loadStateFromFile(); });
    return menu;
}

void StandaloneFilterWindow::resetToDefaults()
{
    // The editor stays in view until the new one takes its place.
    pluginHolder.resetProcessor([this] { clearContentComponent(); },
                                [this]
                                {
                                    showEditor();
                                    grabKeyboardFocus();
                                });
}
