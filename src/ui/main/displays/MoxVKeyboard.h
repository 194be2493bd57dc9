#pragma once

#include "ui/controls/Icon.h"
#include "ui/controls/LiveDisplay.h"

class ZOR_KeyboardFollow;

/** Three octaves of keys, the lowest set apart. It marks the note that is held, and in the lowest octave the note
    that the v-mox oscillator folds it to. */
class ZOR_MoxVKeyboard : public juce::Component, private zor::LiveDisplay
{
public:
    explicit ZOR_MoxVKeyboard(ZOR_EditorInterface& editor);

private:
    void paint(juce::Graphics& g) override;
    bool refresh() override;

    const ZOR_KeyboardFollow& keyboard;
    int currentNote;
    zor::Icon octaveKeys{ArtworkData::key_octave_svg};
};
