/*
 * Turns JPEG bytes in memory into a QImage in two stages: decodeRaw drives libjpeg and fills a
 * RawPicture with a malloc'd buffer, then toImage copies that into an indexed or a 32-bit image.
 * libjpeg reports trouble through callbacks, which here jump back into decodeRaw. The QImage is
 * made only after decoding has ended, so no jump can skip its destructor. A failed decode gives
 * the caller a null QImage.
 */
#include "toolkit/Jpeg.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

namespace tk {

namespace {

// Pictures larger than this are refused rather than allocated: no picture of the program
// comes near it, and a damaged header must not ask for gigabytes.
constexpr unsigned long maxPixels = 16UL * 1024 * 1024;

struct ErrorManager
{
    // Must stay the first member: libjpeg hands the callbacks a pointer to base, and they cast it
    // back to the whole ErrorManager.
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// What one decode produced, kept outside the frame that calls setjmp so that nothing
// there has to survive a longjmp.
struct RawPicture
{
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    // Bytes per row, without padding.
    int stride = 0;
    int colourCount = 0;
    unsigned char palette[256][3] = {};
};

// libjpeg requires that error_exit never returns; its default handler would end the process.
extern "C" void failOnError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

// Warnings (level -1) mean damaged data that libjpeg would paper over with grey rows;
// they count as failure. Trace messages are ignored.
extern "C" void failOnWarning(j_common_ptr info, int level)
{
    if (level < 0)
        std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

extern "C" void printNothing(j_common_ptr)
{
}

bool decodeRaw(const unsigned char* data, unsigned long size, bool quantise, RawPicture* raw)
{
    jpeg_decompress_struct info;
    // Zeroed before setjmp, so that jpeg_destroy_decompress finds nothing to release if
    // jpeg_create_decompress itself fails.
    std::memset(&info, 0, sizeof info);
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = failOnError;
    errors.base.emit_message = failOnWarning;
    errors.base.output_message = printNothing;

    // Every failure below lands here. The buffer pointer is read through raw, which belongs to the
    // caller's frame, and is either null or the allocated block; free accepts both.
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        std::free(raw->pixels);
        raw->pixels = nullptr;
        return false;
    }

    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, size);
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK)
        failOnError(reinterpret_cast<j_common_ptr>(&info));

    info.out_color_space = JCS_RGB;
    info.dct_method = JDCT_FLOAT;
    info.do_fancy_upsampling = TRUE;
    if (quantise) {
        info.quantize_colors = TRUE;
        info.desired_number_of_colors = 236;
        info.dither_mode = JDITHER_FS;
    }
    // Gives the output size before jpeg_start_decompress allocates its working memory, so an
    // oversized picture is refused early. 4096 x 4096 is exactly the limit and still passes.
    jpeg_calc_output_dimensions(&info);
    if (info.output_width == 0 || info.output_height == 0 ||
        static_cast<unsigned long>(info.output_width) * info.output_height > maxPixels)
        failOnError(reinterpret_cast<j_common_ptr>(&info));

    jpeg_start_decompress(&info);
    raw->width = static_cast<int>(info.output_width);
    raw->height = static_cast<int>(info.output_height);
    // One component per pixel when quantised, otherwise three: a row 100 pixels wide takes 100 or
    // 300 bytes.
    raw->stride = static_cast<int>(info.output_width) * info.output_components;
    raw->pixels = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(raw->stride) * raw->height));
    if (!raw->pixels)
        failOnError(reinterpret_cast<j_common_ptr>(&info));

    // Each jpeg_read_scanlines call advances output_scanline, which also selects the row to fill.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = raw->pixels + static_cast<size_t>(info.output_scanline) * raw->stride;
        jpeg_read_scanlines(&info, &row, 1);
    }
    if (quantise) {
        raw->colourCount = info.actual_number_of_colors;
        for (int i = 0; i < raw->colourCount; ++i) {
            // libjpeg orders its map by component, then colour; the copy turns that round. It has
            // to happen before the decompressor is destroyed, which frees the map.
            for (int c = 0; c < 3; ++c)
                raw->palette[i][c] = info.colormap[c][i];
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

QImage toImage(const RawPicture& raw, bool quantised)
{
    if (quantised) {
        QImage image(raw.width, raw.height, QImage::Format_Indexed8);
        QList<QRgb> table;
        for (int i = 0; i < raw.colourCount; ++i)
            table.append(qRgb(raw.palette[i][0], raw.palette[i][1], raw.palette[i][2]));
        image.setColorTable(table);
        // Copied row by row because QImage pads its lines to four bytes: 5 indexed pixels take 5
        // bytes in raw but 8 in the image.
        for (int y = 0; y < raw.height; ++y)
            std::memcpy(image.scanLine(y), raw.pixels + static_cast<size_t>(y) * raw.stride, raw.stride);
        return image;
    }
    // Kept in the display's own format so that drawing it is a plain copy.
    QImage image(raw.width, raw.height, QImage::Format_RGB32);
    for (int y = 0; y < raw.height; ++y) {
        const unsigned char* source = raw.pixels + static_cast<size_t>(y) * raw.stride;
        auto* target = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < raw.width; ++x)
            target[x] = qRgb(source[3 * x], source[3 * x + 1], source[3 * x + 2]);
    }
    return image;
}

} // namespace

QImage decodeJpeg(QByteArrayView data, JpegColours colours)
{
    if (data.isEmpty())
        return QImage();
    const bool quantise = colours == JpegColours::Palette236;
    RawPicture raw;
    if (!decodeRaw(reinterpret_cast<const unsigned char*>(data.data()), static_cast<unsigned long>(data.size()),
                   quantise, &raw))
        return QImage();
    QImage image = toImage(raw, quantise);
    // After a success the buffer is the caller's to free; after a failure decodeRaw has already
    // done it.
    std::free(raw.pixels);
    return image;
}

} // namespace tk
