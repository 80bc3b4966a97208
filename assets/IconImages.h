#pragma once

#include <cstdint>
#include <span>

namespace assets {

// One image of the program's icon: width × height pixels, premultiplied 32-bit ARGB words
// row by row (QImage::Format_ARGB32_Premultiplied).
struct IconImage
{
    int width;
    int height;
    const std::uint32_t* pixels;
};

// Every image of the program's icon file, in the file's order; made while building.
std::span<const IconImage> programIconImages();

} // namespace assets
