#pragma once

#include "toolkit/controls/Caption.h"

#include <QColor>
#include <QRadioButton>

namespace tk {

// An option of a group: the radio buttons that share a parent exclude each other. Tab
// reaches a radio button only while it is checked; a click anywhere in its rectangle checks
// it and focuses it. The arrow keys are its window's (see Form).
class RadioButton : public QRadioButton
{
    Q_OBJECT

public:
    RadioButton(QWidget* parent, int left, int top, int width, int height);

    void setCaption(const QString& caption) { m_caption.set(this, caption); }
    QString caption() const { return m_caption.of(this); }
    void setTextColour(const QColor& colour);

protected:
    void initStyleOption(QStyleOptionButton* option) const override;
    bool hitButton(const QPoint& pos) const override;
    void checkStateSet() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void followCheckedState(bool checked);

    QColor m_textColour; // invalid: the palette's
    Caption m_caption;
};

} // namespace tk
