/*
 * Draws four bars whose positions come from the oscillator's pitch class and whose heights come
 * from three parameters. The pitch class is polled, and refresh watches nothing else; the
 * parameters ask for a repaint through their bindings.
 */
#include "ui/main/displays/MoxVDisplay.h"

#include "analysis/Notes.h"
#include "dsp/VMoxOscillator.h"
#include "interfaces/LevelManagerInterface.h"
#include "ui/controls/Palette.h"
#include "ui/controls/bound/LevelScale.h"

namespace
{
constexpr int kPeriodMs = 50;
constexpr double kMinFrequency = 30.0;
constexpr double kMaxFrequency = 260.0;
constexpr int kLowestOctave = 1;
constexpr float kBarWidth = 5.0f;
const juce::BorderSize<int> kMargins{20, 15, 15, 5};
} // namespace

// The cast is to a reference, so a module of another type throws std::bad_cast instead of giving
// null.
ZOR_MoxVDisplay::ZOR_MoxVDisplay(ZOR_EditorInterface& editor)
    : LiveDisplay(*this, kPeriodMs),
      oscillator(dynamic_cast<ZOR_VMoxOscillator&>(*editor.getLevelManager().getModule(Module::vmox))),
      pitchClass(oscillator.getPitchClass()),
      subLevel(editor.getParameterManager(), Param::vmoxSubLevel, [this](auto) { repaint(); }),
      overtones(editor.getParameterManager(), Param::vmoxOvertonesLevel, [this](auto) { repaint(); }),
      intensity(editor.getParameterManager(), Param::vmoxIntensity, [this](auto) { repaint(); })
{
    setSize(420, 150);
}

bool ZOR_MoxVDisplay::refresh()
{
    if (!zor::update(pitchClass, oscillator.getPitchClass()))
        return false;
    repaint();
    return true;
}

void ZOR_MoxVDisplay::paint(juce::Graphics& g)
{
    const auto overtone = [this](float weight)
    { return overtones.getRealValue() + juce::Decibels::gainToDecibels(weight); };
    // In bar order, the fundamental first. A weight becomes an offset in decibels: 0.52 lowers the
    // third bar by 5.7 dB. At intensity 0 the second and fourth get the -100 dB floor of
    // gainToDecibels, while the third stays.
    const std::array levels{subLevel.getRealValue(), overtone(0.65f * intensity.getValue()), overtone(0.52f),
                            overtone(0.26f * intensity.getValue())};

    const auto plot = kMargins.subtractedFrom(getLocalBounds()).toFloat();
    const zor::LevelScale scale(subLevel.parameter, plot.getY(), plot.getBottom());
    const double fundamental = zor::noteToFrequency(zor::noteFrom(pitchClass, kLowestOctave));

    g.setColour(kColourVMoxViolet);
    for (size_t index = 0; index < levels.size(); ++index)
    {
        const double hertz = fundamental * static_cast<double>(index + 1);
        const auto across =
            static_cast<float>(std::log(hertz / kMinFrequency) / std::log(kMaxFrequency / kMinFrequency));
        // A fundamental of 55 Hz puts the bars 0.28, 0.60, 0.79 and 0.92 of the way across.
        // Truncating sets each on a whole pixel, which keeps its edges sharp.
        const float x = std::trunc(plot.getX() + plot.getWidth() * across);
        g.fillRect(plot.withX(x).withWidth(kBarWidth).withTop(scale.toY(levels[index])));
    }
}
