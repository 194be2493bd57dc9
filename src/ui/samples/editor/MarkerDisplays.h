#pragma once

#include "ui/controls/bound/NumberBoxes.h"

namespace zor
{
/** The row of numbers under the waveform: the markers and fades or, while the stretch is on, its length. */
class MarkerDisplays : public juce::Component
{
public:
    explicit MarkerDisplays(ZOR_EditorInterface& editor);

    void setMode(bool loopIsOn, bool stretchIsOn);

private:
    void paint(juce::Graphics& g) override;

    juce::OwnedArray<ZOR_NumberDisplaySlider> displays;
    ZOR_NumberDisplaySlider stretchLengthDisplay;
};
} // namespace zor
