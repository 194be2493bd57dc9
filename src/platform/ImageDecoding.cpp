#include "platform/ImageDecoding.h"

#include "platform/JpegDecoding.h"

// The decoder asks for as much memory as a damaged length says. This is twice what the largest image that we take
// needs.
constexpr size_t kMostDecoderBytes = size_t{300} << 20;
#define STBI_REALLOC(block, bytes)                                                                                     \
    (static_cast<size_t>(bytes) <= kMostDecoderBytes ? std::realloc(block, bytes) : nullptr)
#define STBI_MALLOC(bytes) STBI_REALLOC(nullptr, bytes)
#define STBI_FREE std::free

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_BMP
#define STBI_NO_LINEAR
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image.h>

namespace zor
{
namespace
{
constexpr int kMaxSidePixels = 4096;
constexpr int kRgbaBytes = 4;
} // namespace

std::optional<juce::Rectangle<int>> readImageBounds(const juce::File& file)
{
    if (file.getSize() == 0)
        return std::nullopt;

    int width = 0, height = 0;
    if (stbi_info(file.getFullPathName().toRawUTF8(), &width, &height, nullptr) == 0)
        return readJpegBounds(file);

    // A BMP that is stored from the top down gives its height as a negative number.
    return juce::Rectangle(width, std::abs(std::max(height, -std::numeric_limits<int>::max())));
}

juce::Image decodeImage(const juce::File& file)
{
    const auto bounds = readImageBounds(file);
    if (!bounds || bounds->isEmpty() || std::max(bounds->getWidth(), bounds->getHeight()) > kMaxSidePixels)
        return {};

    int width = 0, height = 0;
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
        stbi_load(file.getFullPathName().toRawUTF8(), &width, &height, nullptr, kRgbaBytes), &stbi_image_free);
    if (pixels == nullptr)
        return decodeJpeg(file);

    juce::Image image(juce::Image::ARGB, width, height, false);
    const juce::Image::BitmapData bitmap(image, juce::Image::BitmapData::writeOnly);
    const auto* rgba = pixels.get();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, rgba += kRgbaBytes)
            bitmap.setPixelColour(x, y, juce::Colour(rgba[0], rgba[1], rgba[2], rgba[3]));
    return image;
}
} // namespace zor
