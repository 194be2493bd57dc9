#include "app/StandaloneFilterWindow.h"

#include "app/AudioProcessorEditor.h"
#include "platform/Product.h"
#include "platform/WindowSystem.h"
#include "ui/controls/Icon.h"
#include "ui/controls/Keys.h"
#include "ui/controls/Palette.h"
#include "ui/controls/Placement.h"
#include "ui/controls/Prompts.h"

#include <iostream>

namespace
{
constexpr auto kWindowXKey = "windowX";
constexpr auto kWindowYKey = "windowY";
constexpr int kNoPosition = -100;
constexpr int kMenuBarHeight = 24;
constexpr float kIconScale = 0.5f;
constexpr int kLargestWindow = 1 << 15; // no limit for the window manager, which keeps a maximised window on screen

/** Where the window manager does not tell the frame that it will put around the window, one of a usual size is
    assumed until the window shows: a window too large for the screen would be cut down to fit. */
const juce::BorderSize<int> kLikelyFrame{40, 8, 8, 8};
constexpr int kFrameWatchMs = 20;
constexpr int kFrameWatchTicks = 500;

/** Whether enough of a window's top edge is on some screen for the user to get hold of it. */
bool isWithinReach(juce::Rectangle<int> window)
{
    constexpr int kLeastGrip = 50;
    const auto& displays = juce::Desktop::getInstance().getDisplays();
    return displays.getRectangleList(true).intersectsRectangle(window.withHeight(1).reduced(kLeastGrip, 0));
}
} // namespace

StandaloneFilterWindow::StandaloneFilterWindow(juce::PropertySet& properties)
    : DocumentWindow(zor::kProductName, kColourBackground, minimiseButton | closeButton, false),
      settings(properties),
      pluginHolder(properties, [this](auto& processor) { return makeEditor(processor); })
{
    setUsingNativeTitleBar(true);
    setWantsKeyboardFocus(true);
    setMenuBar(this, kMenuBarHeight);

    // Resizable, so that the window manager may maximise it; the editor's corner is the user's own handle.
    setResizable(true, false);
    const auto smallest = TesmoAudioProcessorEditor::sizeAt(TesmoAudioProcessorEditor::kSmallestZoom);
    setResizeLimits(smallest.getWidth(), smallest.getHeight() + kMenuBarHeight, kLargestWindow, kLargestWindow);
    showEditor();
}

StandaloneFilterWindow::~StandaloneFilterWindow()
{
    storePosition();
    // The content goes first: without the menu bar it would be resized, and take the larger size for a zoom chosen.
    clearContentComponent();
    setMenuBar(nullptr);
}

void StandaloneFilterWindow::show()
{
    restorePosition();
    addToDesktop();
    getPeer()->setIcon(zor::Icon(ArtworkData::application_icon_svg).createImage(kIconScale));
    frameAskedFor = zor::frameToCome(*getPeer());
    isFittedToFrame = frameAskedFor.has_value();
    fitOnScreen();
    setVisible(true);
    toFront(true);
    startTimer(kFrameWatchMs);

    // What was found wrong and mended before there was a window to say it in; the terminal hears it too.
    const auto notices = zor::takeNotices();
    for (const auto& notice : notices)
        std::cerr << zor::kProductName << ": " << notice.text << "\n";
    zor::showInTurn(notices);
}

std::optional<juce::BorderSize<int>> StandaloneFilterWindow::shownFrame() const
{
    if (const auto* peer = getPeer())
        if (const auto frame = peer->getFrameSizeIfPresent(); frame && !frame->isEmpty())
            return *frame;
    return std::nullopt;
}

juce::Rectangle<int> StandaloneFilterWindow::outerBounds() const
{
    if (const auto frame = shownFrame())
        return frame->addedTo(getBounds());

    // The window manager will put the corner of its frame where the window asks to be.
    const auto frame = frameAskedFor.value_or(kLikelyFrame);
    return getBounds().withSize(getWidth() + frame.getLeftAndRight(), getHeight() + frame.getTopAndBottom());
}

juce::Rectangle<int> StandaloneFilterWindow::workArea() const
{
    const auto& displays = juce::Desktop::getInstance().getDisplays();
    const auto* display = displays.getDisplayForRect(outerBounds());
    return display != nullptr ? display->userArea : displays.getPrimaryDisplay()->userArea;
}

float StandaloneFilterWindow::largestZoomOnScreen() const
{
    // What the window adds to its content: the menu bar, and the window manager's frame with the title bar.
    const auto outer = outerBounds();
    const auto* content = getContentComponent();
    const auto area = workArea();
    const int width = area.getWidth() - (outer.getWidth() - content->getWidth());
    const int height = area.getHeight() - (outer.getHeight() - content->getHeight());
    return std::min(static_cast<float>(width) / zor::kDesignWidth, static_cast<float>(height) / zor::kDesignHeight);
}

void StandaloneFilterWindow::fitOnScreen()
{
    if (auto* editor = dynamic_cast<TesmoAudioProcessorEditor*>(getContentComponent()))
        editor->showChosenZoom();
}

void StandaloneFilterWindow::keepOnScreen()
{
    if (!isOnDesktop())
        return;

    const auto outer = outerBounds();
    const auto within = outer.constrainedWithin(workArea());
    if (within.getPosition() == outer.getPosition())
        return;

    setTopLeftPosition(getPosition() + within.getPosition() - outer.getPosition());
    if (cornerAskedFor)
        cornerAskedFor = within.getPosition();
}

void StandaloneFilterWindow::placeWhereAsked()
{
    // The framework writes the window's size hints anew, without the position asked for, whenever it hears that the
    // window moved or changed size. A busy window manager may read them only then, and place the window as it likes.
    if (!cornerAskedFor || getPeer() == nullptr)
        return;

    // Called after the fit to the frame. The fit's change of size sends the position that the framework last heard
    // of, so a fit after the move, before the framework has heard of it, would undo the move.
    if (const auto corner = zor::placedCorner(*getPeer()))
    {
        if (*corner != *cornerAskedFor)
            zor::moveCornerTo(*getPeer(), *cornerAskedFor);
        cornerAskedFor.reset();
    }
}

void StandaloneFilterWindow::fitOnceTheFrameIsKnown()
{
    // A window manager that did not say what frame it would put around the window tells it once the window shows.
    // That comes with a move of the window, as a rule, but not always: the timer looks as well, for a while.
    if (isFittedToFrame || !shownFrame())
        return;

    isFittedToFrame = true;
    fitOnScreen();
}

void StandaloneFilterWindow::timerCallback()
{
    fitOnceTheFrameIsKnown();
    placeWhereAsked();
    if ((isFittedToFrame && !cornerAskedFor) || ++framelessTicks == kFrameWatchTicks)
        stopTimer(); // or a window manager without frames
}

void StandaloneFilterWindow::moved()
{
    DocumentWindow::moved();
    fitOnceTheFrameIsKnown();
    placeWhereAsked();
}

void StandaloneFilterWindow::resized()
{
    DocumentWindow::resized();
    fitOnceTheFrameIsKnown();
    placeWhereAsked();
}

void StandaloneFilterWindow::storePosition()
{
    // The corner of the frame, since that is what a window manager puts at the position that a new window asks for.
    const auto corner = outerBounds().getPosition();
    settings.setValue(kWindowXKey, corner.x);
    settings.setValue(kWindowYKey, corner.y);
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

    // Where the window manager is to put the corner of its frame, as it does with a new window.
    cornerAskedFor = getPosition();
}

juce::AudioProcessorEditor* StandaloneFilterWindow::makeEditor(TesmoAudioProcessor& processor)
{
    auto* editor = new TesmoAudioProcessorEditor(processor);
    editor->onPainted = [this] { framePacer.notePaint(); };
    editor->largestZoomOnScreen = [this]
    { return isOnDesktop() ? largestZoomOnScreen() : TesmoAudioProcessorEditor::kLargestZoom; };
    editor->onZoomShown = [this] { keepOnScreen(); };
    return editor;
}

void StandaloneFilterWindow::showEditor()
{
    setContentOwned(pluginHolder.getProcessor().createEditorIfNeeded(), true);
    fitOnScreen();
}

std::unique_ptr<juce::ComponentTraverser> StandaloneFilterWindow::createKeyboardFocusTraverser()
{
    return std::make_unique<zor::NoDefaultFocus>();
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
