#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>

/** For PNG, BMP and JPEG files that come from a user or a pack. The framework's own loaders crash on damaged files
    and do not know BMP. */
namespace zor
{
/** The bounds that the file's header claims, without decoding it. None for a file that is no image. */
std::optional<juce::Rectangle<int>> readImageBounds(const juce::File& file);

/** An invalid image for a file that is missing, damaged or unreasonably large. */
juce::Image decodeImage(const juce::File& file);
} // namespace zor
