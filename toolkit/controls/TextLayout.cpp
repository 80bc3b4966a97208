// SPDX-License-Identifier: MIT
#include "toolkit/controls/TextLayout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRawFont>
#include <QTextOption>
#include <QtEndian>

#include <cmath>
#include <vector>

namespace tk {

namespace {

// The font's line gap in pixels, from its horizontal header ("hhea"), in Qt's sixty-fourths of
// a pixel. Each font asks once; the windows use a handful of fonts.
qreal lineGap(const QFont& font)
{
    struct Known
    {
        QFont font;
        qreal gap;
    };
    // Entries last as long as the process. The gap is returned by value, so later growth of the
    // vector disturbs no caller.
    static std::vector<Known> known;
    for (const Known& k : known) {
        if (k.font == font)
            return k.gap;
    }
    const QRawFont raw = QRawFont::fromFont(font);
    const QByteArray header = raw.fontTable("hhea");
    qreal gap = 0;
    constexpr int gapAt = 8;
    // A font without the table, or with one too short to hold the field, gets a gap of 0.
    if (header.size() >= gapAt + 2 && raw.unitsPerEm() > 0) {
        const auto units = qFromBigEndian<qint16>(header.constData() + gapAt);
        // Font units become pixels: 67 units at 11 px and 2048 units per em give 0.3599, rounded
        // to 23/64, or 0.359375.
        gap = std::round(units * raw.pixelSize() / raw.unitsPerEm() * 64) / 64;
    }
    // A negative gap counts as 0, so it cannot pull lines together.
    known.push_back({font, std::max<qreal>(gap, 0)});
    return known.back().gap;
}

// Line breaks become line separators (or spaces on a single line); carriage returns and tabs
// become spaces.
QString prepared(QString text, bool singleLine)
{
    for (QChar& c : text) {
        if (c == u'\r' || c == u'\t' || (singleLine && c == u'\n'))
            c = u' ';
        else if (c == u'\n')
            c = QChar::LineSeparator;
    }
    return text;
}

} // namespace

TextLayout::TextLayout(const QFont& font, const QString& text, int flags, const QRectF& box, Purpose purpose,
                       const QPaintDevice* device)
    : m_layout(prepared(text, flags & Qt::TextSingleLine), font, device), m_box(box), m_flags(flags)
{
    // Empty text measures one line high and zero wide; no line is laid out, so draw() paints
    // nothing.
    if (text.isEmpty()) {
        m_height = QFontMetricsF(font).height();
        return;
    }
    const bool wrap = flags & Qt::TextWordWrap;
    QTextOption option;
    option.setAlignment(Qt::AlignLeft);
    // Without this, spaces at the end of an unwrapped line would be missing from its natural
    // width.
    if (!wrap)
        option.setFlags(QTextOption::IncludeTrailingSpaces);
    m_layout.setTextOption(option);
    m_layout.setCacheEnabled(true);

    // Unwrapped text gets a width it will not reach in practice, so only line separators break it.
    const qreal lineWidth = wrap ? std::max<qreal>(0, box.width()) : 0x01000000;
    const qreal leading = lineGap(font);
    qreal height = -leading;
    m_layout.beginLayout();
    for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
        line.setLineWidth(lineWidth);
        // Each line starts on a whole pixel.
        height = std::ceil(height + leading);
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
        m_width = std::max(m_width, line.naturalTextWidth());
        // The line that crosses the bottom edge is kept and the rest are skipped, so when drawing,
        // the width and height cover only the lines laid out.
        if (purpose == Purpose::Draw && height >= box.height())
            break;
    }
    m_layout.endLayout();
    m_height = height;
}

QRectF TextLayout::bounds() const
{
    qreal x = 0, y = 0;
    // Text taller than the box gets a negative offset: 26 in a box of 20 gives -6 at the bottom,
    // -3 centred.
    if (m_flags & Qt::AlignBottom)
        y = m_box.height() - m_height;
    else if (m_flags & Qt::AlignVCenter)
        y = (m_box.height() - m_height) / 2;
    if (m_flags & Qt::AlignRight)
        x = m_box.width() - m_width;
    else if (m_flags & Qt::AlignHCenter)
        x = (m_box.width() - m_width) / 2;
    return QRectF(m_box.x() + x, m_box.y() + y, m_width, m_height);
}

void TextLayout::draw(QPainter& painter) const
{
    // Only the top comes from bounds(), whose x fits the widest line. Each line adds its own y,
    // set in the constructor.
    const qreal top = bounds().y();
    for (int i = 0; i < m_layout.lineCount(); ++i) {
        const QTextLine line = m_layout.lineAt(i);
        // Each line is aligned on its own.
        qreal x = 0;
        if (m_flags & Qt::AlignRight)
            x = m_box.width() - line.horizontalAdvance();
        else if (m_flags & Qt::AlignHCenter)
            x = (m_box.width() - line.horizontalAdvance()) / 2;
        line.draw(&painter, QPointF(m_box.x() + x, top));
    }
}

} // namespace tk
