#pragma once

#include "ui/controls/HoverHelp.h"
#include "ui/controls/Icon.h"

enum class RecordState
{
    idle,
    waiting,
    recording,
    fileReady
};

/** Shows the note recorder's state as an icon: none, a pulsing cassette, a red cassette, a file. */
class TSAnimatedRecordButton : public juce::Button, private zor::HoverHelp, private juce::Timer
{
public:
    explicit TSAnimatedRecordButton(ZOR_EditorInterface& editor);

    void setRecordState(RecordState newState);
    RecordState getRecordState() const { return recordState; }

private:
    void paintButton(juce::Graphics& g, bool isHovered, bool isPressed) override;
    void timerCallback() override;

    RecordState recordState = RecordState::idle;
    float pulsePhase = 0.0f;
    float pulseDirection = 1.0f;
    zor::Icon cassette{ArtworkData::cassette_svg};
    zor::Icon document{ArtworkData::wave_file_svg};
};
