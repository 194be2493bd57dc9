#include "app/AudioProcessorEditor.h"

#include "platform/WindowSystem.h"
#include "ui/controls/Placement.h"
#include "ui/main/MainWindow.h"

#include <juce_opengl/juce_opengl.h>

namespace
{
constexpr int kWidth = zor::kDesignWidth;
constexpr int kHeight = zor::kDesignHeight;
constexpr float kResizeCornerAlpha = 0.8f;

/** Truncated, but not by the hair that lies between a zoom and its nearest float: 70% is 672 pixels and not 671. */
int zoomed(int length, float zoom)
{
    return static_cast<int>(static_cast<double>(length) * zoom + 0.001);
}

float withinLimits(float zoom)
{
    using Editor = TesmoAudioProcessorEditor;
    return zoom > Editor::kSmallestZoom ? std::min(zoom, Editor::kLargestZoom) : Editor::kSmallestZoom;
}

/** The largest zoom at which the design fits into `size`. The pixel of slack is the one that the truncation of a
    zoomed height can take. */
float fittingZoom(juce::Rectangle<int> size)
{
    return std::min(static_cast<float>(size.getWidth()) / kWidth, static_cast<float>(size.getHeight() + 1) / kHeight);
}
} // namespace

juce::Rectangle<int> TesmoAudioProcessorEditor::sizeAt(float zoom)
{
    return {zoomed(kWidth, zoom), zoomed(kHeight, zoom)};
}

TesmoAudioProcessorEditor::TesmoAudioProcessorEditor(TesmoAudioProcessor& owner)
    : AudioProcessorEditor(owner), audioProcessor(owner)
{
    setOpaque(true);
    mainWindow = std::make_unique<TSMainWindow>(*this);
    addAndMakeVisible(*mainWindow);

    setResizable(true, true);
    getConstrainer()->setFixedAspectRatio(static_cast<float>(kWidth) / kHeight);
    showChosenZoom();
    resizableCorner->setAlpha(kResizeCornerAlpha);

    audioProcessor.getDisplays().setWatched(true);
    attachOpenGl();
}

TesmoAudioProcessorEditor::~TesmoAudioProcessorEditor()
{
    getModelManager().set(Setting::zoomFactor, getZoomFactor());
    audioProcessor.getDisplays().setWatched(false);
    openGLContext.reset();
    animatedComponents.clear();
    mainWindow.reset();
    audioProcessor.editorBeingDeleted(this);
}

void TesmoAudioProcessorEditor::attachOpenGl()
{
    if (getModelManager().getBool(Setting::openGlDisabled) || !zor::isOpenGlUsable())
        return;

    openGLContext = std::make_unique<juce::OpenGLContext>();
    openGLContext->attachTo(*this);
}

juce::Component* TesmoAudioProcessorEditor::getPopupParent()
{
    return mainWindow.get();
}

void TesmoAudioProcessorEditor::startAnimatedComponents()
{
    for (auto* component : animatedComponents)
        component->startAnimation();
}

void TesmoAudioProcessorEditor::stopAnimatedComponents()
{
    for (auto* component : animatedComponents)
        component->stopAnimation();
}

juce::Image TesmoAudioProcessorEditor::createEditorSnapshot(int x, int y, int width, int height)
{
    return createComponentSnapshot({x, y, width, height});
}

void TesmoAudioProcessorEditor::showHelp(Help tip, bool fadeIn)
{
    if (!getModelManager().getBool(Setting::helpTips))
        hideHelp();
    else if (mainWindow != nullptr)
        mainWindow->showHelpText(zor::getHelpText(tip), fadeIn);
}

void TesmoAudioProcessorEditor::hideHelp()
{
    if (mainWindow != nullptr)
        mainWindow->hideHelpText();
}

float TesmoAudioProcessorEditor::largestZoom() const
{
    return largestZoomOnScreen ? withinLimits(largestZoomOnScreen()) : kLargestZoom;
}

float TesmoAudioProcessorEditor::getZoomFactor()
{
    const float chosen = withinLimits(static_cast<float>(getModelManager().getDouble(Setting::zoomFactor)));
    if (getLocalBounds() == sizeTakenForZoom)
        return chosen;

    // A size that the window was given, by the user or the window manager, is a new choice; but not one outside the
    // limits, such as the pixel that a window which the system tears down shrinks to first.
    constexpr float kTolerance = 0.001f;
    const float shown = fittingZoom(getLocalBounds());
    return shown > kSmallestZoom - kTolerance && shown < kLargestZoom + kTolerance ? std::min(shown, kLargestZoom)
                                                                                   : chosen;
}

void TesmoAudioProcessorEditor::setZoomFactor(float factor)
{
    getModelManager().set(Setting::zoomFactor, withinLimits(factor));
    showChosenZoom();
}

void TesmoAudioProcessorEditor::showChosenZoom()
{
    const float largest = largestZoom();
    const float shown =
        std::min(withinLimits(static_cast<float>(getModelManager().getDouble(Setting::zoomFactor))), largest);

    // Nor can the corner make the window larger than its screen.
    const auto smallest = sizeAt(kSmallestZoom), largestSize = sizeAt(largest);
    setResizeLimits(smallest.getWidth(), smallest.getHeight(), largestSize.getWidth(), largestSize.getHeight());
    sizeTakenForZoom = sizeAt(shown);
    setSize(sizeTakenForZoom.getWidth(), sizeTakenForZoom.getHeight());
    juce::NullCheckedInvocation::invoke(onZoomShown);
}

void TesmoAudioProcessorEditor::resized()
{
    const float zoom = fittingZoom(getLocalBounds());

    // The user's corner keeps the shape, but a window manager gives the window whatever size it likes (a tiling
    // layout, a maximise): the design then lies in the middle, with margins of the background on either side.
    const auto margin = [](int length, int design, float scale)
    { return std::max(std::floor((static_cast<float>(length) - static_cast<float>(design) * scale) / 2.0f), 0.0f); };
    mainWindow->setTransform(juce::AffineTransform::scale(zoom).translated(margin(getWidth(), kWidth, zoom),
                                                                           margin(getHeight(), kHeight, zoom)));
}
