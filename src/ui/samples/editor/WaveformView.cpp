/*
 * Draws the visible part of a sample and lets the mouse zoom and pan it. The window is kept as
 * fractions of the sample, and each change goes through setWindow, which tells the listeners,
 * stores the window with the sample manager and repaints. getAxis joins window, width and stretch
 * into the mapping between time and x that both the drawing here and the overlays above rely on.
 * Without a sample a notice is painted instead and drags are ignored.
 */
#include "ui/samples/editor/WaveformView.h"

#include "ui/controls/Lines.h"
#include "ui/controls/Text.h"

namespace
{
constexpr juce::Range<double> kWhole{0.0, 1.0};
constexpr double kNarrowestWindow = 0.01;
constexpr double kZoomPerPixel = 0.005;
constexpr double kPanPerPixel = 0.001;
constexpr double kPanPerWheelUnit = -0.5;
constexpr double kWheelMomentum = 0.98;
constexpr float kThinnestLine = 1.0f;
} // namespace

ZOR_WaveformView::ZOR_WaveformView(ZOR_EditorInterface& editor) : sampleManager(editor.getSampleManager())
{
    // The cursor crosses it sixty times a second.
    setBufferedToImage(true);

    for (auto* button : {&relocateButton, &forgetButton})
    {
        button->setColours(kColourAccentYellow, kColourAccentYellow, juce::Colours::black);
        addChildComponent(button);
    }
}

void ZOR_WaveformView::resized()
{
    relocateButton.setBounds(getWidth() / 2 - 85, getHeight() - 35, 80, 20);
    forgetButton.setBounds(getWidth() / 2 + 5, getHeight() - 35, 80, 20);
}

void ZOR_WaveformView::showSample(std::shared_ptr<const ZOR_Sample> newSample)
{
    sample = std::move(newSample);
    isMissing = false;
    relocateButton.setVisible(false);
    forgetButton.setVisible(false);

    const auto stored = sampleManager.getViewWindow();
    const double length = getLengthSeconds();
    // The stored window is in seconds and may not fit this sample. For a sample of 2 seconds, a
    // window from 1 to 3 becomes 0.5 to 1; one that lies wholly beyond the end comes out empty,
    // and the whole sample is shown.
    const auto remembered = kWhole.getIntersectionWith({stored.startSeconds / length, stored.endSeconds / length});
    setWindow(stored.valid && !remembered.isEmpty() ? remembered : kWhole);
}

void ZOR_WaveformView::showMissingSample(bool hasRow)
{
    // Has to come first, since it clears isMissing and hides both buttons.
    showSample(nullptr);
    isMissing = true;
    relocateButton.setVisible(hasRow);
    forgetButton.setVisible(hasRow);
}

double ZOR_WaveformView::getLengthSeconds() const
{
    // One second stands in when there is no sample, so that callers can divide by the length.
    return sample != nullptr ? sample->numFrames / sample->sampleRate : 1.0;
}

zor::SampleAxis ZOR_WaveformView::getAxis() const
{
    zor::SampleAxis axis{static_cast<double>(getWidth()), window, getLengthSeconds(), stretch.splitSeconds,
                         stretch.factor};
    // With a stretch, the picture is as long as the stretched time at the body's end, unless
    // holdScale has frozen an earlier length.
    if (stretch.factor != 1.0)
        axis.pictureSeconds = heldPictureSeconds.value_or(axis.stretched(stretch.endSeconds));
    return axis;
}

void ZOR_WaveformView::setStretch(const Stretch& newStretch)
{
    // Sends no message, so a listener may call this while it handles one from setWindow without
    // starting a loop.
    if (std::exchange(stretch, newStretch) != newStretch)
        repaint();
}

void ZOR_WaveformView::holdScale(bool shouldHold)
{
    heldPictureSeconds = shouldHold ? std::optional(getAxis().pictureSeconds) : std::nullopt;
    repaint();
}

void ZOR_WaveformView::setWindow(juce::Range<double> newWindow)
{
    // Set before the message goes out, because listeners that are called at once read it back
    // through getAxis.
    window = newWindow;
    const double start = window.getStart() * getLengthSeconds();
    const double end = window.getEnd() * getLengthSeconds();

    sendMessage({MessageType::sampleViewWindow, {start, end, window.getLength()}}, SendMode::now);
    // An empty view leaves the stored window alone.
    if (sample != nullptr)
        sampleManager.setViewWindow({static_cast<float>(start), static_cast<float>(end), true});
    repaint();
}

void ZOR_WaveformView::mouseDown(const juce::MouseEvent& event)
{
    if (sample == nullptr)
        return;

    // The press stays as the fixed point of the zoom until mouseUp, and its presence is what lets
    // mouseDrag act.
    pressX = event.x;
    lastDragOffset = {};
    repaint();
}

void ZOR_WaveformView::mouseUp(const juce::MouseEvent&)
{
    pressX.reset();
    repaint();
}

void ZOR_WaveformView::mouseDrag(const juce::MouseEvent& event)
{
    if (!pressX)
        return;

    const auto offset = event.getOffsetFromDragStart();
    // Works on the movement since the last event, as each step is applied to a window that the
    // previous step has already changed.
    const auto step = offset - std::exchange(lastDragOffset, offset);

    // Steps shrink with the root of the window: fine when zoomed in, yet quick on the way out again.
    const double pace = std::sqrt(window.getLength());
    const double zoom = step.y * kZoomPerPixel * pace;
    const double anchor = static_cast<double>(*pressX) / getWidth();
    // Moving down zooms in and moving up zooms out, with the two edges sharing the change so that
    // the pressed point stays in place. From the whole sample, pressed a quarter of the way across
    // and dragged down 20 pixels, zoom is 0.1 and the window becomes 0.025 to 0.925; 0.25 is still
    // a quarter of the way in.
    double start = kWhole.clipValue(window.getStart() + anchor * zoom);
    double end = kWhole.clipValue(window.getEnd() - (1.0 - anchor) * zoom);

    // Pans only when the step is more sideways than vertical and neither edge has reached the
    // sample's end.
    if (start > 0.0 && end < 1.0 && std::abs(step.x) > std::abs(step.y))
    {
        start = kWhole.clipValue(start + step.x * kPanPerPixel * pace);
        end = kWhole.clipValue(end + step.x * kPanPerPixel * pace);
    }

    // A step that would make the window too narrow is dropped whole.
    if (end - start > kNarrowestWindow)
        setWindow({start, end});
}

void ZOR_WaveformView::mouseWheelMove(const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (wheel.deltaX == 0.0f)
        return;

    // Events from the user's own scrolling count in full and reset the factor; the inertial ones
    // that follow fade by 0.98 each time, to 0.98, 0.9604 and so on.
    const double momentum = wheel.isInertial ? wheelFactor : 1.0;
    wheelFactor = momentum * kWheelMomentum;
    // constrainRange shifts the window back inside without changing its length. With a window 0.25
    // long, a deltaX of 0.1 at full momentum moves it by -0.025.
    setWindow(
        kWhole.constrainRange(window + std::sqrt(window.getLength()) * wheel.deltaX * kPanPerWheelUnit * momentum));
}

void ZOR_WaveformView::paint(juce::Graphics& g)
{
    if (sample == nullptr)
    {
        paintNotice(g);
        return;
    }

    auto area = getLocalBounds().toFloat();
    g.setColour(kColourAccentYellow);
    g.fillRect(area.withSizeKeepingCentre(area.getWidth(), 0.5f));

    g.setColour(kColourSamplerOrange);
    const int numChannels = sample->audio.getNumChannels();
    const float laneHeight = area.getHeight() / static_cast<float>(numChannels);
    for (int channel = 0; channel < numChannels; ++channel)
        paintChannel(g, channel, area.removeFromTop(laneHeight));

    if (pressX)
    {
        g.setColour(kColourAlertRed);
        zor::fillLine(g, {*pressX, 0, 1, getHeight()});
    }
}

void ZOR_WaveformView::paintChannel(juce::Graphics& g, int channel, juce::Rectangle<float> lane) const
{
    // Straight from the audio, one bar for each pixel of the screen: even twenty seconds take under a millisecond.
    const auto axis = getAxis();
    const auto frames = sample->getChannel(channel);
    // A stretched picture stops where the body ends.
    const double endSeconds = stretch.factor != 1.0 ? stretch.endSeconds : getLengthSeconds();
    const auto frameAt = [&](double seconds)
    { return std::clamp(static_cast<int>(seconds * sample->sampleRate), 0, sample->numFrames - 1); };
    const auto heightOf = [&](float value)
    { return lane.getCentreY() - std::clamp(value, -1.0f, 1.0f) * lane.getHeight() / 2.0f; };

    // At a display scale of 2 a bar is half a unit wide, which is one physical pixel.
    const float barWidth = 1.0f / std::max(1.0f, g.getInternalContext().getPhysicalPixelScaleFactor());
    for (int bar = 0; bar < juce::roundToInt(lane.getWidth() / barWidth); ++bar)
    {
        const float x = static_cast<float>(bar) * barWidth;
        if (axis.xToTime(x) >= endSeconds)
            break;

        // Each bar reaches the first frame of the next, so that a steep slope has no gaps; the last stops at the last
        // frame of the sample, since the guard frames after it are not played.
        const int first = frameAt(axis.xToTime(x));
        const int count = frameAt(axis.xToTime(x + barWidth)) - first + 1;
        const auto levels = juce::FloatVectorOperations::findMinAndMax(&frames[static_cast<size_t>(first)], count);

        // Larger values lie higher up, so the maximum gives the top edge. Half a line is added
        // above and below, so that silence still shows as a thin line.
        const juce::Rectangle<float> extent{{x, heightOf(levels.getEnd())},
                                            {x + barWidth, heightOf(levels.getStart())}};
        g.fillRect(extent.expanded(0.0f, kThinnestLine / 2.0f));
    }
}

void ZOR_WaveformView::paintNotice(juce::Graphics& g) const
{
    g.fillAll(kColourText.withAlpha(juce::uint8{0x1a}));

    const auto drawLine = [&](const char* text, int belowMiddle, int height, const juce::Font& font)
    {
        zor::drawCaption(g, text, {0, getHeight() / 2 + belowMiddle, getWidth(), height}, kColourTextDim,
                         juce::Justification::centred, font);
    };

    if (isMissing)
    {
        drawLine("Your sample is missing!", -30, 25, LookAndFeel_ZOR::getTextFont20());
    }
    else
    {
        drawLine("Drop your sample here!", -20, 25, LookAndFeel_ZOR::getTextFont20());
        drawLine("Our algorithm will detect the pitch and place it on the root note below", 5, 20,
                 LookAndFeel_ZOR::getTextFont14());
    }
}
