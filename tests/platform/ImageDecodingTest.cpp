/*
 * Writes small images in several formats and checks that decoding gives the right size and colour,
 * and an invalid image for input that is refused.
 */
#include "platform/ImageDecoding.h"

#include "support/Images.h"
#include "support/Process.h"
#include "support/Sandbox.h"

#include <gtest/gtest.h>

namespace
{
TEST(ImageDecoding, ReadsPngAndBmpWithTheirColours)
{
    const juce::Colour colour(0xff204080);
    // A negative height in a BMP means that its rows are stored from the top down; the size read
    // back must still be 8 by 5.
    for (const auto& file : {test::writePng(test::scratchFile("a.png"), 8, 5, colour),
                             test::writeBmp(test::scratchFile("up.bmp"), 8, 5, colour),
                             test::writeBmp(test::scratchFile("down.bmp"), 8, -5, colour)})
    {
        SCOPED_TRACE(file.getFileName());
        EXPECT_TRUE(zor::readImageBounds(file) == juce::Rectangle(8, 5));

        const auto image = zor::decodeImage(file);
        ASSERT_TRUE(image.getBounds() == juce::Rectangle(8, 5));
        // The far corner is checked, so every row and column up to it has to be placed correctly.
        EXPECT_EQ(image.getPixelAt(7, 4).getARGB(), colour.getARGB());
    }
}

TEST(ImageDecoding, ReadsJpegInColourGreyAndInks)
{
    const auto png = test::writePng(test::scratchFile("a.png"), 8, 5, juce::Colour(0xff204080));
    // Grey is the weighted sum of the channels: 0.2126 * 32 + 0.7152 * 64 + 0.0722 * 128 is about
    // 62, or 0x3e. The tolerance of 4 below allows for JPEG's losses.
    for (const auto& [space, red, blue] : {std::tuple{"sRGB", 0x20, 0x80}, {"Gray", 0x3e, 0x3e}, {"CMYK", 0x20, 0x80}})
    {
        SCOPED_TRACE(space);
        const auto file = test::scratchFile("a.jpg");
        // The interlace option makes the JPEG progressive, so that form of the format is covered
        // as well.
        test::outputOf(
            {"convert", png.getFullPathName(), "-colorspace", space, "-interlace", "JPEG", file.getFullPathName()});

        const auto image = zor::decodeImage(file);
        ASSERT_TRUE(image.getBounds() == juce::Rectangle(8, 5));
        EXPECT_NEAR(image.getPixelAt(7, 4).getRed(), red, 4);
        EXPECT_NEAR(image.getPixelAt(7, 4).getBlue(), blue, 4);
    }
}

TEST(ImageDecoding, RefusesAHugeImageAndSurvivesDamageToAnyByte)
{
    EXPECT_FALSE(zor::decodeImage(test::writePng(test::scratchFile("wide.png"), 5000, 1)).isValid());
    EXPECT_FALSE(zor::decodeImage(test::scratchFile("missing.png")).isValid());

    for (const auto& file :
         {test::writePng(test::scratchFile("a.png"), 8, 8), test::writeBmp(test::scratchFile("a.bmp"), 4, 4)})
    {
        juce::MemoryBlock good;
        ASSERT_TRUE(file.loadFileAsData(good));
        for (size_t at = 0; at < good.getSize(); ++at)
        {
            auto damaged = good;
            // One byte is inverted at a time. In the BMP, whose width of 4 is stored low byte
            // first, inverting the second byte asks for 0xff04 = 65284 columns.
            damaged[at] = static_cast<char>(~good[at]);
            ASSERT_TRUE(file.replaceWithData(damaged.getData(), damaged.getSize()));
            // Damaged files may decode or not. A refused one gives a null image of width 0, which
            // passes too.
            EXPECT_LE(zor::decodeImage(file).getWidth(), 4096);
        }

        // 12 bytes end inside the headers of both formats: a PNG signature takes 8, and a BMP file
        // header 14.
        ASSERT_TRUE(file.replaceWithData(good.getData(), 12));
        EXPECT_FALSE(zor::decodeImage(file).isValid());
    }
}
} // namespace
