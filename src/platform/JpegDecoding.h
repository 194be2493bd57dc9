#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>

/** The JPEG half of ImageDecoding.h. It calls libjpeg, since stb_image writes past its tables for a damaged JPEG. */
namespace zor
{
std::optional<juce::Rectangle<int>> readJpegBounds(const juce::File& file);

/** The caller has checked that the bounds are reasonable. */
juce::Image decodeJpeg(const juce::File& file);
} // namespace zor
