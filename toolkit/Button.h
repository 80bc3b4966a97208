#pragma once

#include "toolkit/PendingCaption.h"

#include <QColor>
#include <QPushButton>

namespace tk {

// A classic push button with its caption in its own font and colour. Enter and Space press
// it while it has the focus, and it shows the dark default outline then. A window's default
// button shows the outline, and takes Enter, whenever no other button has the focus.
class Button : public QPushButton
{
    Q_OBJECT

public:
    Button(QWidget* parent, int left, int top, int width, int height);

    // On a window that is hidden and has no native window yet, the caption is handed to
    // Qt's text only when the window is prepared for showing or shown (see PendingCaption).
    // The caption reads the same either way.
    void setCaption(const QString& caption);
    QString caption() const { return m_caption.of(this); }
    void applyPendingCaption() { m_caption.apply(this); }
    void setTextColour(const QColor& colour);

    void setWindowDefault(bool on);
    bool isWindowDefault() const { return m_windowDefault; }

protected:
    void showEvent(QShowEvent* event) override;
    void initStyleOption(QStyleOptionButton* option) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool m_windowDefault = false;
    QColor m_textColour; // invalid: the palette's
    PendingCaption m_caption;
};

} // namespace tk
