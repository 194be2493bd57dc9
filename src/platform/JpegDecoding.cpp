#include "platform/JpegDecoding.h"

#include <jpeglib.h>

#include <csetjmp>

namespace zor
{
namespace
{
constexpr int kPixelBytes = 4;

/** A real progressive file has a dozen. Each is a pass over the whole image, and takes only a few bytes to ask for. */
constexpr int kMostScans = 100;

/** libjpeg reports an error by never returning: it jumps back to `onError`. So no object with a destructor may be
    made between setting that and a call into the library. */
class Decoder
{
public:
    explicit Decoder(const juce::File& file) : mapped(file, juce::MemoryMappedFile::readOnly)
    {
        jpeg.err = jpeg_std_error(&errors);
        jpeg.client_data = this;
        errors.error_exit = giveUp;
        errors.output_message = [](j_common_ptr) {};
        progress.progress_monitor = [](j_common_ptr common)
        {
            if (of(common).jpeg.input_scan_number > kMostScans)
                giveUp(common);
        };
    }

    ~Decoder() { jpeg_destroy_decompress(&jpeg); }

    std::optional<juce::Rectangle<int>> readHeader()
    {
        if (setjmp(onError) != 0)
            return std::nullopt;

        jpeg_create_decompress(&jpeg);
        jpeg.progress = &progress;
        jpeg_mem_src(&jpeg, static_cast<const JOCTET*>(mapped.getData()), mapped.getSize());
        jpeg_read_header(&jpeg, TRUE);
        return juce::Rectangle(static_cast<int>(jpeg.image_width), static_cast<int>(jpeg.image_height));
    }

    bool readPixels(const juce::Image::BitmapData& bitmap)
    {
        if (setjmp(onError) != 0)
            return false;

        // A file made for print holds inks, as what each leaves of the light. The fourth byte, black, dims the other
        // three; in any other file it is full.
        if (jpeg.out_color_space != JCS_CMYK)
            jpeg.out_color_space = JCS_EXT_RGBA;

        jpeg_start_decompress(&jpeg);
        for (int y = 0; y < bitmap.height; ++y)
        {
            auto* pixel = bitmap.getLinePointer(y);
            jpeg_read_scanlines(&jpeg, &pixel, 1);
            for (int x = 0; x < bitmap.width; ++x, pixel += kPixelBytes)
            {
                const auto light = [&](int index) { return static_cast<juce::uint8>(pixel[index] * pixel[3] / 255); };
                bitmap.setPixelColour(x, y, juce::Colour(light(0), light(1), light(2)));
            }
        }
        return true;
    }

private:
    static Decoder& of(j_common_ptr common) { return *static_cast<Decoder*>(common->client_data); }
    [[noreturn]] static void giveUp(j_common_ptr common) { std::longjmp(of(common).onError, 1); }

    const juce::MemoryMappedFile mapped;
    jpeg_decompress_struct jpeg{};
    jpeg_error_mgr errors{};
    jpeg_progress_mgr progress{};
    std::jmp_buf onError{};
};
} // namespace

std::optional<juce::Rectangle<int>> readJpegBounds(const juce::File& file)
{
    return Decoder(file).readHeader();
}

juce::Image decodeJpeg(const juce::File& file)
{
    Decoder decoder(file);
    const auto bounds = decoder.readHeader();
    if (!bounds)
        return {};

    juce::Image image(juce::Image::ARGB, bounds->getWidth(), bounds->getHeight(), false);
    return decoder.readPixels({image, juce::Image::BitmapData::writeOnly}) ? image : juce::Image();
}
} // namespace zor
