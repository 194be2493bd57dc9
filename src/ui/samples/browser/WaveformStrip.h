#pragma once

#include "library/browser/WaveformLoader.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace zor::browser
{
/** The envelope of the loaded sample, coloured by its frequency, with a play head while it is previewed. */
class WaveformStrip final : public juce::Component
{
public:
    WaveformStrip() { setInterceptsMouseClicks(false, false); }

    /** The default file leaves the strip empty. */
    void showFile(const juce::File& newFile);
    void setPlayPosition(std::optional<double> seconds);

private:
    void paint(juce::Graphics& g) override;

    juce::File file;
    std::optional<double> playPosition;
    WaveformLoader loader{[this] { repaint(); }};
};
} // namespace zor::browser
