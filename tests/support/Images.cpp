/*
 * Builds each single-colour picture as a complete file in memory, PNG through the framework's
 * encoder and BMP by hand, then hands the bytes to one shared helper that stores them.
 */
#include "support/Images.h"

namespace test
{
namespace
{
juce::File store(const juce::File& file, const juce::MemoryOutputStream& bytes)
{
    // Also makes missing parent folders, which the write needs.
    file.create();
    file.replaceWithData(bytes.getData(), bytes.getDataSize());
    return file;
}
} // namespace

juce::File writePng(const juce::File& file, int width, int height, juce::Colour colour)
{
    juce::Image image(juce::Image::ARGB, width, height, false);
    image.clear(image.getBounds(), colour);

    juce::MemoryOutputStream out;
    juce::PNGImageFormat().writeImageToStream(image, out);
    return store(file, out);
}

juce::File writeBmp(const juce::File& file, int width, int height, juce::Colour colour)
{
    // The plane count and bit depth are 16-bit fields, packed here into one little-endian int. For
    // 4 by 2 pixels the size field is 54 + 3 * 8 = 78.
    constexpr int kHeaderBytes = 54, kInfoBytes = 40, kOnePlaneOf24Bits = 1 | 24 << 16;
    const int pixels = width * std::abs(height);

    juce::MemoryOutputStream out;
    out << "BM";
    for (const int field :
         {kHeaderBytes + 3 * pixels, 0, kHeaderBytes, kInfoBytes, width, height, kOnePlaneOf24Bits, 0, 0, 0, 0, 0, 0})
        out.writeInt(field);

    // BMP keeps blue first. Rows get no padding, hence the rule about the width.
    const juce::uint8 pixel[] = {colour.getBlue(), colour.getGreen(), colour.getRed()};
    for (int index = 0; index < pixels; ++index)
        out.write(pixel, sizeof pixel);
    return store(file, out);
}
} // namespace test
