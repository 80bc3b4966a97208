// SPDX-License-Identifier: MIT
// libFuzzer entry for the picture decoder: any input gives a null image or a sane one, and
// nothing is printed, nothing ends the process.
#include "toolkit/platform/Jpeg.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const auto colours : {tk::JpegColours::Full, tk::JpegColours::Palette236}) {
        const QImage image = tk::decodeJpeg(bytes, colours);
        if (image.isNull())
            continue;
        const bool sane =
            image.width() > 0 && image.height() > 0 && qint64(image.width()) * image.height() <= 16 * 1024 * 1024 &&
            (colours == tk::JpegColours::Full ? image.format() == QImage::Format_RGB32 : image.colorCount() <= 236);
        if (!sane)
            __builtin_trap();
    }
    return 0;
}
