// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArrayView>
#include <QImage>

namespace tk {

enum class JpegColours {
    Full,       // 24-bit colour
    Palette236, // 8-bit colour: 236 colours, Floyd-Steinberg dithering
};

// Decodes a JPEG at full size with the floating-point inverse DCT and fancy upsampling.
// Any error or warning of the decoder (damaged or truncated data) gives a null image;
// the decoder never prints and never ends the program.
QImage decodeJpeg(QByteArrayView data, JpegColours colours);

} // namespace tk
