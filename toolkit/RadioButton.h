#pragma once

#include "toolkit/PendingCaption.h"

#include <QColor>
#include <QRadioButton>

namespace tk {

// An option of a group: the radio buttons that share a parent exclude each other. Tab
// reaches a radio button only while it is checked; a click anywhere in its rectangle checks
// it and focuses it.
class RadioButton : public QRadioButton
{
    Q_OBJECT

public:
    RadioButton(QWidget* parent, int left, int top, int width, int height);

    // On a window that is hidden and has no native window yet, the caption is handed to
    // Qt's text only when the window is prepared for showing or shown (see PendingCaption).
    // The caption reads the same either way.
    void setCaption(const QString& caption);
    QString caption() const { return m_caption.of(this); }
    void applyPendingCaption() { m_caption.apply(this); }
    void setTextColour(const QColor& colour);

protected:
    void showEvent(QShowEvent* event) override;
    void initStyleOption(QStyleOptionButton* option) const override;
    bool hitButton(const QPoint& pos) const override;

private:
    void followCheckedState(bool checked);

    QColor m_textColour; // invalid: the palette's
    PendingCaption m_caption;
};

} // namespace tk
