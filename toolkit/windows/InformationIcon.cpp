// SPDX-License-Identifier: MIT
#include "toolkit/windows/InformationIcon.h"

#include <QImage>

#include <string_view>

namespace tk {

namespace {

// One letter a pixel, one line a row: . clear, k black outline, w white, g grey shadow, b blue.
constexpr int size = 32;
constexpr std::string_view pixels = R"(
................................
.............kkkkkk.............
..........kkkwwwwwwkkk..........
........kkwwwwwwwwwwwwkk........
......kkwwwwbbbbbbbbwwwwkk......
.....kwwwwwbbbwwwwbbbwwwwwk.....
....kwwwwbbbbbwwwwbbbbbwwwwk....
...kwwwwwbbbbbwwwwbbbbbwwwwwk...
...kwwwwbbbbbbbbbbbbbbbbwwwwkg..
..kwwwwbbbbbbbbbbbbbbbbbbwwwwkg.
..kwwwwbbbbbwwwwwwbbbbbbbwwwwkg.
..kwwwwbbbbbwwwwwwbbbbbbbwwwwkgg
..kwwwwbbbbbbbwwwwbbbbbbbwwwwkgg
..kwwwwbbbbbbbwwwwbbbbbbbwwwwkgg
..kwwwwbbbbbbbwwwwbbbbbbbwwwwkgg
..kwwwwbbbbbbbwwwwbbbbbbbwwwwkgg
..kwwwwbbbbbbbwwwwbbbbbbbwwwwkgg
...kwwwwbbbbbbwwwwbbbbbbwwwwkggg
...kwwwwwbbbwwwwwwwwbbbwwwwwkggg
....kwwwwbbbwwwwwwwwbbbwwwwkggg.
.....kwwwwwbbbbbbbbbbwwwwwkgggg.
.....kwwwwwwbbbbbbbbwwwwkkgggg..
.....kwwwwwwwwwwwwwwwwkkggggg...
.....kwwwwwkkwwwwwwkkkgggggg....
.....kwwwkkggkkkkkkggggggg......
.....kwwkggggggggggggggg........
.....kwkggggg..gggggg...........
.....kkgggg.....................
.......ggg......................
.......gg.......................
................................
................................
)";

QRgb colourOf(char pixel)
{
    switch (pixel) {
    case 'k':
        return qRgb(0, 0, 0);
    case 'w':
        return qRgb(255, 255, 255);
    case 'g':
        return qRgb(128, 128, 128);
    case 'b':
        return qRgb(0, 0, 255);
    default:
        return qRgba(0, 0, 0, 0);
    }
}

static_assert(pixels.size() == 1 + size * (size + 1), "every row holds one letter a pixel");

} // namespace

QPixmap informationIcon()
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size; ++y) {
        // Each row follows its line break.
        const std::string_view row = pixels.substr(1 + std::size_t(y) * (size + 1), size);
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size; ++x)
            line[x] = colourOf(row[std::size_t(x)]);
    }
    return QPixmap::fromImage(image);
}

} // namespace tk
