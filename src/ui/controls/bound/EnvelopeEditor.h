#pragma once

#include "interfaces/LevelManagerInterface.h"
#include "params/ParameterBinding.h"
#include "ui/controls/LiveDisplay.h"

/** The dot that travels along an envelope's curve while a note sounds. */
class EnvelopeNoteFeedback : public juce::Component
{
public:
    explicit EnvelopeNoteFeedback(juce::Colour fill) : colour(fill) { setInterceptsMouseClicks(false, false); }

private:
    void paint(juce::Graphics& g) override;

    const juce::Colour colour;
};

/** An envelope as a curve with a handle for each of its four parameters. Attack, decay and release can each take
    a quarter of the width; the sustain ends at three quarters. */
class ZOR_ParameterADSR : public juce::Component, public zor::LiveDisplay
{
public:
    struct Envelope
    {
        Param attack, decay, sustain, release;
        Module module;
        juce::Colour colour;
    };

    enum Handle
    {
        attack,
        decay,
        sustain,
        release
    };

    ZOR_ParameterADSR(ZOR_EditorInterface& editor, const Envelope& envelope);

    /** One that is not active shows only a faint curve. */
    void setActive(bool shouldBeActive);

    juce::Point<float> getHandlePosition(Handle handle) const { return handles[handle]; }

private:
    void paint(juce::Graphics& g) override;
    void resized() override { updateCurve(); }
    void mouseMove(const juce::MouseEvent& event) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent&) override;
    bool refresh() override;

    juce::Rectangle<float> getArea() const;
    bool isNear(Handle handle, juce::Point<float> position) const;
    void updateCurve();
    std::optional<juce::Point<float>> findNotePosition() const;

    const ZOR_LevelManagerInterface& engine;
    const Module module;
    const juce::Colour colour;
    bool active = true;
    std::array<juce::Point<float>, 4> handles;
    juce::Path curve;
    juce::Path curveOutline;
    std::optional<Handle> draggedHandle;
    EnvelopeNoteFeedback dot;
    std::array<zor::ParameterBinding, 4> parameters;
};
