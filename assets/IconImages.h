// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

#include <cstdint>
#include <span>

namespace assets {

// One image of an icon file: width × height pixels, premultiplied 32-bit ARGB words row by
// row (QImage::Format_ARGB32_Premultiplied).
struct IconImage
{
    int width;
    int height;
    const std::uint32_t* pixels;
};

// Every image of the program's icon file, in the file's order (assets/generated).
std::span<const IconImage> programIconImages();

// Every image of the emblem's icon file, in the file's order (assets/generated).
std::span<const IconImage> emblemImages();

// The image over the compiled-in pixels, without a copy of them.
QImage imageOf(const IconImage& entry);

} // namespace assets
