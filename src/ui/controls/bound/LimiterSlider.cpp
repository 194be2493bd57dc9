/*
 * Draws the output meters, the limiter's gain reduction and two draggable handles on one decibel
 * scale, that of the output level parameter. refresh() turns the engine's readings into pixel rows
 * and asks for a repaint when they differ; paint() works from those stored rows. A mouse press
 * fixes the drag target through hitArea(), and later drag events move that target wherever the
 * pointer goes. The hovered handle is kept apart from it and decides colours, caption and help
 * text. Anything placed by decibels goes through getScale(), so meters, zero line and handles
 * agree.
 */
#include "ui/controls/bound/LimiterSlider.h"

#include "params/ModelManager.h"
#include "ui/controls/Help.h"
#include "ui/controls/Lines.h"
#include "ui/controls/MenuClick.h"
#include "ui/controls/Text.h"

namespace
{
constexpr int kPeriodMs = 25;
constexpr float kMargin = 5.0f;
constexpr float kLimiterOffAboveDb = 2.1f;
constexpr float kLowestThresholdDb = -20.0f;
constexpr float kPeakBrightness = 0.625f;

constexpr std::array kMeterX{10, 25};
constexpr int kMeterWidth = 10;
constexpr int kMetersRight = kMeterX[1] + kMeterWidth;
constexpr std::array kGainReductionX{4, 37};
constexpr int kGainReductionWidth = 4;
const juce::Colour kColourZeroLine{0xff232a2e};

// Takes the two rows in either order, because a rectangle made from two corners sorts them. Equal
// rows give an empty column.
void fillColumn(juce::Graphics& g, int x, int width, int row, int otherRow)
{
    zor::fillLine(g, juce::Rectangle<int>({x, row}, {x + width, otherRow}));
}
} // namespace

ZOR_ParameterLimiterSlider::ZOR_ParameterLimiterSlider(ZOR_EditorInterface& owner)
    : LiveDisplay(*this, kPeriodMs),
      editor(owner),
      output(owner.getParameterManager(), Param::outputLevel, [this](auto) { followOutputLevel(); }),
      threshold(owner.getParameterManager(), Param::limiterThreshold, [this](auto) { repaint(); }),
      bubble(*this, output.parameter.info.unit, juce::BubbleComponent::below),
      peakMetering(owner.getModelManager().getBool(Setting::peakMetering))
{
    bubble.targetOffset = {-16, 0};
    // Calls resized(), which takes the first reading, so the members it uses must be initialised
    // by now and the height must not be zero.
    setSize(80, 150);
}

// Made afresh for each use, so that it follows the current height. At 150 pixels the range runs
// from y = 5 at its maximum to y = 145 at its minimum.
zor::LevelScale ZOR_ParameterLimiterSlider::getScale() const
{
    return {output.parameter, kMargin, static_cast<float>(getHeight()) - kMargin};
}

bool ZOR_ParameterLimiterSlider::isLimiterOn() const
{
    constexpr float halfAStepDb = 0.05f; // the parameter moves in tenths, none of which is exact
    // Half a step of tolerance keeps 2.1 on the "on" side even if it is stored as slightly more,
    // while 2.2 is off.
    return threshold.getRealValue() < kLimiterOffAboveDb + halfAStepDb;
}

ZOR_ParameterLimiterSlider::Meters ZOR_ParameterLimiterSlider::readMeters() const
{
    const auto& engine = editor.getLevelManager();
    // The output's readings are gains, so 0.5 becomes about -6 dB and silence -100 dB, which toY()
    // holds at the end of the range. The limiter's readings are taken as decibels already.
    const auto meter = [&](DisplayValue id)
    { return getRow(juce::Decibels::gainToDecibels(engine.getModuleDisplayValue(Module::output, id))); };
    const auto reduction = [&](DisplayValue id) { return getRow(engine.getModuleDisplayValue(Module::limiter, id)); };

    using enum DisplayValue;
    return {.level = {meter(outputRmsLeft), meter(outputRmsRight)},
            .peak = {meter(outputPeakLeft), meter(outputPeakRight)},
            .gainReduction = {reduction(limiterFirstStage), reduction(limiterSecondStage)}};
}

bool ZOR_ParameterLimiterSlider::refresh()
{
    // Whole rows are compared, so a level that moves by less than a pixel often causes no repaint.
    if (!zor::update(meters, readMeters()))
        return false;
    // The readings change nothing to the right of the second reduction bar, so 41 of the 80 pixels
    // are enough.
    repaint(getLocalBounds().withWidth(kGainReductionX[1] + kGainReductionWidth));
    return true;
}

void ZOR_ParameterLimiterSlider::followOutputLevel()
{
    bubble.setText(formatDecibels(output.getRealValue()));
    repaint();
}

// Both ends of the reach are exclusive: with both handles at y = 60, the triangle answers from 57
// to 69 and the bar from 57 to 64. Between x = 32 and 49 both can match, and the threshold wins
// because it is tested first.
ZOR_ParameterLimiterSlider::Handle ZOR_ParameterLimiterSlider::hitArea(juce::Point<int> position) const
{
    const auto isNear = [y = static_cast<float>(position.y), this](float decibels, float reachBelow)
    {
        constexpr float reachAbove = 4.0f;
        const float handleY = getScale().toY(decibels);
        return y > handleY - reachAbove && y < handleY + reachBelow;
    };

    if (position.x > 31 && isNear(std::max(threshold.getRealValue(), kLowestThresholdDb), 10.0f))
        return Handle::threshold;
    if (position.x < 50 && isNear(output.getRealValue(), 5.0f))
        return Handle::output;
    return Handle::none;
}

void ZOR_ParameterLimiterSlider::setHoverArea(Handle area)
{
    // Mouse moves arrive continuously; leaving early here changes the help text only when the
    // pointer passes from one area to another.
    if (!zor::update(hoverArea, area))
        return;
    if (area == Handle::none)
        editor.hideHelp();
    else
        editor.showHelp(area == Handle::output ? Help::masterLevel : Help::limiterThreshold, true);
    repaint();
}

void ZOR_ParameterLimiterSlider::mouseDown(const juce::MouseEvent& event)
{
    const bool wantsMenu = zor::isMenuClick(event.mods);
    // Set on every press, since releasing the button does not clear it. A menu click sets it to
    // none, so that a drag after it moves nothing.
    dragTarget = wantsMenu ? Handle::none : hitArea(event.getPosition());
    // A press that misses both handles shows the output level too, although dragging from there
    // has no effect.
    if (wantsMenu)
        showMeteringMenu();
    else if (dragTarget != Handle::threshold)
        bubble.show(editor.getPopupParent(), "level", formatDecibels(output.getRealValue()));
}

void ZOR_ParameterLimiterSlider::mouseDrag(const juce::MouseEvent& event)
{
    // Above the control the value stays as it was last set. Below it, the limits further down hold
    // the value at its lowest.
    if (event.y < 0)
        return;

    const auto scale = getScale();
    const auto y = static_cast<float>(event.y);
    if (dragTarget == Handle::output)
        output.setValue(scale.toNormalised(y));
    else if (dragTarget == Handle::threshold)
        threshold.setValue(scale.toNormalised(std::clamp(y, 2.0f * kMargin, scale.toY(kLowestThresholdDb))));
}

void ZOR_ParameterLimiterSlider::mouseDoubleClick(const juce::MouseEvent&)
{
    for (auto* parameter : {&threshold.parameter, &output.parameter})
        parameter->setValue(parameter->getDefaultValue());
}

void ZOR_ParameterLimiterSlider::showMeteringMenu()
{
    juce::PopupMenu menu;
    // The menu is asynchronous and can outlast this control, hence the safe pointer, which is null
    // once the control is gone.
    menu.addItem(peakMetering ? "Peak Metering: ON" : "Peak Metering: OFF",
                 [self = SafePointer(this)]
                 {
                     if (self == nullptr)
                         return;
                     auto& slider = *self.getComponent();
                     slider.peakMetering = !slider.peakMetering;
                     slider.editor.getModelManager().set(Setting::peakMetering, slider.peakMetering);
                     slider.repaint();
                 });
    menu.showMenuAsync(juce::PopupMenu::Options().withTargetComponent(this).withMousePosition());
}

void ZOR_ParameterLimiterSlider::paint(juce::Graphics& g)
{
    g.setColour(kColourTrackLight);
    for (const int x : kMeterX)
        fillColumn(g, x, kMeterWidth, static_cast<int>(kMargin), getHeight());
    // Peaks go underneath and darker, so they remain visible only where they rise above the level
    // bars.
    if (peakMetering)
        paintLevels(g, meters.peak, kPeakBrightness);
    paintLevels(g, meters.level, 1.0f);

    g.setColour(kColourZeroLine);
    zor::fillLine(g, {kMeterX[0], getRow(0.0f), getWidth(), 2}); // on to the control's edge, under the handles

    if (isLimiterOn())
        paintGainReduction(g);
    paintHandles(g);
}

void ZOR_ParameterLimiterSlider::paintLevels(juce::Graphics& g, const Rows& rows, float brightness) const
{
    const auto shade = [=](juce::Colour colour) { return colour.withMultipliedBrightness(brightness); };
    const auto scale = getScale();
    const int zeroRow = getRow(0.0f);

    // The gradient is tied to the scale and not to the bar's end, so a given row has the same
    // colour at any level.
    g.setGradientFill(juce::ColourGradient::vertical(shade(kColourAccentYellow), scale.toY(0.0f),
                                                     shade(kColourMeterFloor),
                                                     scale.toY(output.parameter.info.minValue)));
    for (size_t side = 0; side < rows.size(); ++side)
        fillColumn(g, kMeterX[side], kMeterWidth, rows[side], getHeight());

    // With the zero line at row 40, a level at row 30 turns rows 30 to 40 red; one at row 60 is
    // cut to 40 and gives an empty column.
    g.setColour(shade(kColourMeterRed));
    for (size_t side = 0; side < rows.size(); ++side)
        fillColumn(g, kMeterX[side], kMeterWidth, std::min(rows[side], zeroRow), zeroRow);
}

void ZOR_ParameterLimiterSlider::paintGainReduction(juce::Graphics& g) const
{
    g.setColour(kColourTrackDark);
    // The index stands for a stage of the limiter here, not for a channel: the first stage is left
    // of the meters, the second right.
    for (size_t side = 0; side < kGainReductionX.size(); ++side)
        fillColumn(g, kGainReductionX[side], kGainReductionWidth, getRow(0.0f), meters.gainReduction[side]);
}

void ZOR_ParameterLimiterSlider::paintHandles(juce::Graphics& g) const
{
    const bool isOn = isLimiterOn();
    const bool isHovered = hoverArea == Handle::threshold;
    const auto colour = isOn ? (isHovered ? kColourAccentYellow : juce::Colours::white)
                             : (isHovered ? kColourOffHighlight : kColourOutline);
    const auto tip = juce::Point(kMetersRight, getRow(threshold.getRealValue()));

    juce::Path triangle;
    triangle.addTriangle(tip.toFloat(), tip.translated(10, -5).toFloat(), tip.translated(10, 5).toFloat());
    g.setColour(colour);
    g.fillPath(triangle);
    // The caption is left out only while the limiter is on and the triangle is not hovered.
    if (!isOn || isHovered)
        zor::drawCaption(g, isOn ? juce::String(threshold.getRealValue(), 1) : "off",
                         {tip.x + 14, tip.y - 10, getWidth() - tip.x - 14, 20}, colour, juce::Justification::left,
                         LookAndFeel_ZOR::getTextFont12());

    g.setColour(hoverArea == Handle::output ? kColourAccentYellow : kColourText);
    zor::fillLine(g, {kMeterX[0], getRow(output.getRealValue()) - 3, kMetersRight - kMeterX[0], 5});
}
