// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QRectF>
#include <QString>
#include <QTextLayout>

class QPaintDevice;
class QPainter;

namespace tk {

// A text control's text laid out in its box as the controls draw and measure it: Qt's own
// line breaking and alignment, with the lines spaced by the line gap that the font itself
// asks for. Qt releases read that gap differently (Qt 6.8 drops it for fonts whose Windows
// metrics leave no room for it), so the spacing is read from the font's own tables and does
// not change from one release to the next.
class TextLayout
{
public:
    enum class Purpose { Draw, Measure };

    // `flags`: Qt::Alignment with Qt::TextWordWrap or Qt::TextSingleLine. Drawing lays out no
    // line below the bottom of the box.
    TextLayout(const QFont& font, const QString& text, int flags, const QRectF& box, Purpose purpose,
               const QPaintDevice* device = nullptr);

    // Where the laid-out lines are, as a whole.
    QRectF bounds() const;
    void draw(QPainter& painter) const;

private:
    QTextLayout m_layout;
    QRectF m_box;
    int m_flags;
    qreal m_width = 0;
    qreal m_height = 0;
};

} // namespace tk
