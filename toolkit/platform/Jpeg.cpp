// SPDX-License-Identifier: MIT
#include "toolkit/platform/Jpeg.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <jpeglib.h>

#include <QSysInfo>

namespace tk {

namespace {

// Pictures larger than this are refused rather than allocated: no picture of the program
// comes near it, and a damaged header must not ask for gigabytes.
constexpr unsigned long maxPixels = 16UL * 1024 * 1024;

// The decoder's output layout that is QImage::Format_RGB32 in memory: 32-bit words
// 0xffRRGGBB, blue first on a little-endian machine. The alpha variant, because only it
// promises 0xff in the fourth byte, as Qt's format requires.
constexpr J_COLOR_SPACE qtRgb32Layout = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRA : JCS_EXT_ARGB;

struct ErrorManager
{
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
    int stride = 0;
    int colourCount = 0;
    unsigned char palette[256][3] = {};
};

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
    std::memset(&info, 0, sizeof info);
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = failOnError;
    errors.base.emit_message = failOnWarning;
    errors.base.output_message = printNothing;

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

    info.out_color_space = quantise ? JCS_RGB : qtRgb32Layout;
    info.dct_method = JDCT_FLOAT;
    info.do_fancy_upsampling = TRUE;
    if (quantise) {
        info.quantize_colors = TRUE;
        info.desired_number_of_colors = 236;
        info.dither_mode = JDITHER_FS;
    }
    jpeg_calc_output_dimensions(&info);
    if (info.output_width == 0 || info.output_height == 0 ||
        static_cast<unsigned long>(info.output_width) * info.output_height > maxPixels)
        failOnError(reinterpret_cast<j_common_ptr>(&info));

    jpeg_start_decompress(&info);
    raw->width = static_cast<int>(info.output_width);
    raw->height = static_cast<int>(info.output_height);
    raw->stride = static_cast<int>(info.output_width) * info.output_components;
    raw->pixels = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(raw->stride) * raw->height));
    if (!raw->pixels)
        failOnError(reinterpret_cast<j_common_ptr>(&info));

    while (info.output_scanline < info.output_height) {
        JSAMPROW row = raw->pixels + static_cast<size_t>(info.output_scanline) * raw->stride;
        jpeg_read_scanlines(&info, &row, 1);
    }
    if (quantise) {
        raw->colourCount = info.actual_number_of_colors;
        for (int i = 0; i < raw->colourCount; ++i) {
            for (int c = 0; c < 3; ++c)
                raw->palette[i][c] = info.colormap[c][i];
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

extern "C" void freePixels(void* pixels)
{
    std::free(pixels);
}

// Full colour, in the display's own format so that drawing it is a plain copy: the decoder
// wrote that layout, so the image takes the decoder's buffer over as it is and frees it with
// its last copy.
QImage adoptRgb32(RawPicture& raw)
{
    unsigned char* pixels = std::exchange(raw.pixels, nullptr);
    QImage image(pixels, raw.width, raw.height, raw.stride, QImage::Format_RGB32, freePixels, pixels);
    if (image.isNull())
        std::free(pixels);
    return image;
}

// 8-bit colour: the palette indices, copied into an indexed image with the decoder's palette.
QImage toIndexedImage(const RawPicture& raw)
{
    QImage image(raw.width, raw.height, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (int i = 0; i < raw.colourCount; ++i)
        table.append(qRgb(raw.palette[i][0], raw.palette[i][1], raw.palette[i][2]));
    image.setColorTable(table);
    for (int y = 0; y < raw.height; ++y)
        std::memcpy(image.scanLine(y), raw.pixels + static_cast<size_t>(y) * raw.stride, raw.stride);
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
    if (!quantise)
        return adoptRgb32(raw);
    QImage image = toIndexedImage(raw);
    std::free(raw.pixels);
    return image;
}

} // namespace tk
