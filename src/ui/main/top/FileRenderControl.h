/*
 * Joins a record button, a drag area and a cross into one component that a single subscription to
 * the recorder drives.
 */
#pragma once

#include "bus/MessageBroadcaster.h"
#include "ui/controls/Palette.h"
#include "ui/controls/buttons/ImageButtons.h"
#include "ui/main/top/AnimatedRecordButton.h"
#include "ui/main/top/DraggableWaveFile.h"

/** The record strip: it arms the note recorder, follows its messages, and offers the finished file for dragging. */
class TSFileRenderControl : public juce::Component, private ZOR_MessageListener
{
public:
    explicit TSFileRenderControl(ZOR_EditorInterface& editor);

    juce::String getCaption() const;

private:
    void paint(juce::Graphics& g) override;
    /* Also called for recordButton and dragSource, to which the strip listens, since paint
       brightens its colours while the pointer is over either. */
    void mouseEnter(const juce::MouseEvent&) override { repaint(); }
    void mouseExit(const juce::MouseEvent&) override { repaint(); }
    void messageReceived(const ZOR_Message& message) override;
    void setState(RecordState state);

    TSAnimatedRecordButton recordButton;
    TSDraggableWaveFile dragSource;
    ZOR_ImageButton discardButton{zor::Icon(ArtworkData::discard_svg), "Discard", kColourTextDim, true};
    /* Declared after the children that messageReceived works on, so they are built before it and
       destroyed after it. */
    MessageSubscription recorderMessages;
};
