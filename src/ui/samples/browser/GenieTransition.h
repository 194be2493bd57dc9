#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Pours a part of a component out of a small rectangle, or sucks it back in, over a backdrop that darkens as it
    grows. Meanwhile the component is transparent, and the transition covers its parent and takes the mouse. */
class GenieTransition final : public juce::Component, private juce::Timer
{
public:
    enum class Direction
    {
        opening,
        closing ///< leaves the target transparent
    };

    /** Starts at once. `area` is in the target's coordinates and `source` in those of its parent, which it must have.
        `whenFinished` is to delete the transition. */
    GenieTransition(juce::Component& animated, juce::Rectangle<int> area, juce::Rectangle<int> source, Direction way,
                    std::function<void()> whenFinished);

    /** `collapse` runs from 0, where the area is as it was, to 1, where nothing is left of it. */
    void paintFrame(juce::Graphics& g, float collapse) const;

private:
    void paint(juce::Graphics& g) override;
    void timerCallback() override;

    juce::Component& target;
    const juce::Rectangle<float> targetArea, sourceArea;
    const Direction direction;
    std::function<void()> onFinished;

    juce::Image snapshot;
    double startTimeMs = 0.0;
    float progress = 0.0f;
};
