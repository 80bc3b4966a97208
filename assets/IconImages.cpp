// SPDX-License-Identifier: MIT
#include "assets/IconImages.h"

namespace assets {

QImage imageOf(const IconImage& entry)
{
    // The image only reads the pixels, which live as long as the program.
    return QImage(reinterpret_cast<const uchar*>(entry.pixels), entry.width, entry.height,
                  entry.width * int(sizeof(std::uint32_t)), QImage::Format_ARGB32_Premultiplied);
}

} // namespace assets
