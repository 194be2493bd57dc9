#include "app/AudioProcessorEditor.h"

#include "platform/WindowSystem.h"
#include "ui/controls/Placement.h"
#include "ui/main/MainWindow.h"

#include <juce_opengl/juce_opengl.h>

namespace
{
constexpr int kWidth = zor::kDesignWidth;
constexpr int kHeight = zor::kDesignHeight;
constexpr float kSmallestZoom = 0.5f;
constexpr float kLargestZoom = 2.0f;
constexpr float kResizeCornerAlpha = 0.8f;

/** Truncated, but not by the hair that lies between a zoom and its nearest float: 70% is 672 pixels and not 671. */
int zoomed(int length, float zoom)
{
    return static_cast<int>(static_cast<double>(length) * zoom + 0.001);
}
} // namespace

TesmoAudioProcessorEditor::TesmoAudioProcessorEditor(TesmoAudioProcessor& owner)
    : AudioProcessorEditor(owner), audioProcessor(owner)
{
    setOpaque(true);
    mainWindow = std::make_unique<TSMainWindow>(*this);
    addAndMakeVisible(*mainWindow);

    setZoomFactor(getZoomFactor());
    setResizable(true, true);
    setResizeLimits(zoomed(kWidth, kSmallestZoom), zoomed(kHeight, kSmallestZoom), zoomed(kWidth, kLargestZoom),
                    zoomed(kWidth, kLargestZoom));
    getConstrainer()->setFixedAspectRatio(static_cast<float>(kWidth) / kHeight);
    resizableCorner->setAlpha(kResizeCornerAlpha);

    audioProcessor.getDisplays().setWatched(true);
    attachOpenGl();
}

TesmoAudioProcessorEditor::~TesmoAudioProcessorEditor()
{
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

float TesmoAudioProcessorEditor::getZoomFactor()
{
    return static_cast<float>(getModelManager().getDouble(Setting::zoomFactor));
}

void TesmoAudioProcessorEditor::setZoomFactor(float factor)
{
    const float zoom = factor > kSmallestZoom ? std::min(factor, kLargestZoom) : kSmallestZoom;
    setSize(zoomed(kWidth, zoom), zoomed(kHeight, zoom));
}

void TesmoAudioProcessorEditor::resized()
{
    // The largest zoom that fits. The pixel of slack is the one that the truncation of a zoomed height can take.
    const float zoom = std::min(static_cast<float>(getWidth()) / kWidth, static_cast<float>(getHeight() + 1) / kHeight);

    // A size outside the limits is none that the user chose: a window that the system tears down shrinks to a
    // pixel first, and the next start would open at the smallest zoom.
    constexpr float kTolerance = 0.001f;
    if (zoom > kSmallestZoom - kTolerance && zoom < kLargestZoom + kTolerance)
        getModelManager().set(Setting::zoomFactor, zoom);

    // The user's corner keeps the shape, but a window manager gives the window whatever size it likes (a tiling
    // layout, a maximise): the design then lies in the middle, with margins of the background on either side.
    const auto margin = [](int length, int design, float scale)
    { return std::max(std::floor((static_cast<float>(length) - static_cast<float>(design) * scale) / 2.0f), 0.0f); };
    mainWindow->setTransform(juce::AffineTransform::scale(zoom).translated(margin(getWidth(), kWidth, zoom),
                                                                           margin(getHeight(), kHeight, zoom)));
}
