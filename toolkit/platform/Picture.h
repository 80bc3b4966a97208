// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <memory>

namespace tk {

// A picture as a window keeps it: JPEG data, decoded to pixels the first time it is drawn and
// kept decoded from then on, or pixels that need no decoding. Windows that show the same JPEG
// data share one decoded copy.
class Picture
{
public:
    Picture() = default;
    explicit Picture(QByteArray jpeg);

    // JPEG data compiled into the program.
    static Picture fromResource(const QString& path);

    // Pixels ready to draw, such as an emblem compiled in as pixels.
    static Picture fromPixels(QImage pixels);

    bool isEmpty() const { return m_data.isEmpty() && !m_decoded; }

    // The decoded pixels; a null image where the data is damaged.
    const QImage& image();

    // How many decodes have run in this process; shared and repeated draws add nothing.
    static int decodeCount();

private:
    QByteArray m_data;
    std::shared_ptr<const QImage> m_decoded;
};

} // namespace tk
