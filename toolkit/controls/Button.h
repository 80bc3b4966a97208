#pragma once

#include "toolkit/controls/Caption.h"

#include <QColor>
#include <QPushButton>

namespace tk {

// A classic push button with its caption in its own font and colour. Enter and Space press
// it while it has the focus. Which button of a window shows the dark default outline is the
// window's to say, and so is what the arrow keys do (see Form).
class Button : public QPushButton
{
    Q_OBJECT

public:
    Button(QWidget* parent, int left, int top, int width, int height);

    void setCaption(const QString& caption) { m_caption.set(this, caption); }
    QString caption() const { return m_caption.of(this); }
    void setTextColour(const QColor& colour);

protected:
    void initStyleOption(QStyleOptionButton* option) const override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QColor m_textColour; // invalid: the palette's
    Caption m_caption;
};

} // namespace tk
