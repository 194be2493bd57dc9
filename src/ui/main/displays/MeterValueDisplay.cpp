/*
 * Polls the output's level and largest sample, formats both as decibels and repaints when a text
 * or the clip flag changes. Because texts are compared, a drift from -12.3 to -12.8, both shown as
 * -12, costs no repaint. The pointer brightens the peak figure, and a click also clears the peak
 * in the output module, which refresh then picks up on a later tick.
 */
#include "ui/main/displays/MeterValueDisplay.h"

#include "dsp/Output.h"
#include "ui/controls/Text.h"

namespace
{
constexpr int kPeriodMs = 100;
constexpr int kPeriodAfterOverlayMs = 50;
constexpr float kSilenceDb = -100.0f;
constexpr float kHoveredHighlight = 0.3f;
constexpr float kClickedHighlight = 0.6f;
} // namespace

juce::String formatMeterValue(float decibels)
{
    // read passes kSilenceDb as the floor, so a gain of 0 arrives as exactly -100 and <= catches
    // it. NaN and infinities end here too.
    if (!std::isfinite(decibels) || decibels <= kSilenceDb)
        return juce::String::fromUTF8("\t-∞");

    const float size = std::abs(decibels);
    // 0 takes the minus sign. From 10 on the fraction is cut, not rounded: 12.7 gives +12.
    return (decibels > 0.0f ? "+" : "-") +
           (size < 10.0f ? juce::String(size, 1) : juce::String(static_cast<int>(size)));
}

ZOR_MeterValueDisplay::ZOR_MeterValueDisplay(ZOR_EditorInterface& editor)
    : HoverHelp(*this, &editor, Help::levelReadout), LiveDisplay(*this, kPeriodMs), engine(editor.getLevelManager())
{
}

ZOR_MeterValueDisplay::Reading ZOR_MeterValueDisplay::read() const
{
    const auto decibelsOf = [this](DisplayValue id)
    { return juce::Decibels::gainToDecibels(engine.getModuleDisplayValue(Module::output, id), kSilenceDb); };
    const float peak = decibelsOf(DisplayValue::outputLargestSample);
    // Full scale counts as clipped: a gain of 1.0 is 0 dB.
    return {formatMeterValue(decibelsOf(DisplayValue::outputRmsLeft)), formatMeterValue(peak), peak >= 0.0f};
}

void ZOR_MeterValueDisplay::startAnimation()
{
    LiveDisplay::startAnimation();
    setPeriod(kPeriodAfterOverlayMs);
}

bool ZOR_MeterValueDisplay::refresh()
{
    if (!zor::update(reading, read()))
        return false;
    repaint();
    return true;
}

void ZOR_MeterValueDisplay::setHighlight(float amount)
{
    highlight = amount;
    repaint();
}

void ZOR_MeterValueDisplay::mouseEnter(const juce::MouseEvent&)
{
    setHighlight(kHoveredHighlight);
}

void ZOR_MeterValueDisplay::mouseDown(const juce::MouseEvent&)
{
    // A module of another type gives null and is left alone. The highlight shows either way and
    // lasts until the pointer leaves.
    if (auto* output = dynamic_cast<ZOR_Output*>(engine.getModule(Module::output)))
        output->clearPeakHold();
    setHighlight(kClickedHighlight);
}

void ZOR_MeterValueDisplay::paint(juce::Graphics& g)
{
    using Align = juce::Justification;
    const int smallHeight = getHeight() - 5;
    zor::drawCaption(g, reading.peak, {25, 0, 40, smallHeight},
                     (reading.hasClipped ? kColourMeterRed : kColourAccentYellow).brighter(highlight),
                     Align::bottomLeft, LookAndFeel_ZOR::getDisplayFont(16.0f));
    zor::drawCaption(g, reading.current, {60, 0, 70, getHeight()}, kColourAccentYellow, Align::bottomLeft,
                     LookAndFeel_ZOR::getDisplayFont34());
    zor::drawCaption(g, "dB", {100, 0, 20, smallHeight}, kColourAccentYellow, Align::bottomRight);
}
