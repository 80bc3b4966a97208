// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/platform/Picture.h"

#include <QWidget>

namespace tk {

// Draws a picture at its own size from the box's top-left corner (or centred, where asked),
// clipped to the box. The picture is decoded the first time it is drawn. A damaged picture
// leaves the box blank.
class PictureBox : public QWidget
{
    Q_OBJECT

public:
    PictureBox(QWidget* parent, int left, int top, int width, int height);

    void setPicture(Picture picture);
    void setCentred(bool centred);

    // The decoded picture as drawn; decodes it if it has not been drawn yet.
    const QImage& image() { return m_picture.image(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Picture m_picture;
    bool m_centred = false;
};

} // namespace tk
