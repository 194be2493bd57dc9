#pragma once

#include <juce_graphics/juce_graphics.h>

/** Image files of one colour. Each function returns `file`. */
namespace test
{
juce::File writePng(const juce::File& file, int width, int height, juce::Colour colour = juce::Colours::red);

/** The width must be a multiple of 4. A negative height stores the rows from the top down. */
juce::File writeBmp(const juce::File& file, int width, int height, juce::Colour colour = juce::Colours::red);
} // namespace test
