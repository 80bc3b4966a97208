#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <memory>

namespace tk {

// A picture as a window keeps it: the compressed data (JPEG, or an icon for small emblems),
// decoded to pixels the first time it is drawn and kept decoded from then on. Windows that
// show the same data share one decoded copy.
class Picture
{
public:
    enum class Kind { Jpeg, Icon };

    Picture() = default;
    Picture(QByteArray compressed, Kind kind);

    // A picture compiled into the program; the kind follows the name's suffix.
    static Picture fromResource(const QString& path);

    bool isEmpty() const { return m_data.isEmpty(); }

    // The decoded pixels; a null image where the data is damaged.
    const QImage& image();

    // How many decodes have run in this process; shared and repeated draws add nothing.
    static int decodeCount();

private:
    QByteArray m_data;
    Kind m_kind = Kind::Jpeg;
    std::shared_ptr<const QImage> m_decoded;
};

} // namespace tk
