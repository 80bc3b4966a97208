// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace tk {

// Text drawn by the program itself on its parent's background: runs of spaces are kept as
// stored, lines wrap at word boundaries where asked, and the text is clipped to the box.
// Never takes the keyboard focus.
class TextControl : public QWidget
{
    Q_OBJECT

public:
    TextControl(QWidget* parent, int left, int top, int width, int height);

    QString text() const { return m_text; }
    void setText(const QString& text);

    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment);

    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool wrap);

    void setTextColour(const QColor& colour);

protected:
    int drawFlags() const;
    virtual void textChanged() {}
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignTop;
    bool m_wordWrap = false;
    QColor m_colour;
};

} // namespace tk
