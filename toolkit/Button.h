#pragma once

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

    void setCaption(const QString& caption);
    QString caption() const { return text(); }
    void setTextColour(const QColor& colour);

    void setWindowDefault(bool on);
    bool isWindowDefault() const { return m_windowDefault; }

protected:
    void initStyleOption(QStyleOptionButton* option) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool m_windowDefault = false;
    QColor m_textColour; // invalid: the palette's
};

} // namespace tk
