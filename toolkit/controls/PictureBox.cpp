// SPDX-License-Identifier: MIT
#include "toolkit/controls/PictureBox.h"

#include <QPainter>

namespace tk {

// Keeps a picture and a centring flag, whose setters schedule a repaint. Painting asks the picture
// for its image and draws it unscaled, or draws nothing when the image is null.
PictureBox::PictureBox(QWidget* parent, int left, int top, int width, int height) : QWidget(parent)
{
    setGeometry(left, top, width, height);
    setFocusPolicy(Qt::NoFocus);
}

void PictureBox::setPicture(Picture picture)
{
    m_picture = std::move(picture);
    update();
}

void PictureBox::setCentred(bool centred)
{
    m_centred = centred;
    update();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    const QImage& picture = m_picture.image();
    if (picture.isNull())
        return;
    QPoint origin(0, 0);
    // A picture larger than the box gets a negative origin: 140 pixels in 100 start at -20.
    if (m_centred)
        origin = QPoint((width() - picture.width()) / 2, (height() - picture.height()) / 2);
    QPainter painter(this);
    painter.setClipRect(rect());
    painter.drawImage(origin, picture);
}

} // namespace tk
