// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/controls/CaptionedButton.h"

#include <QRadioButton>

namespace tk {

// An option of a group: the radio buttons that share a parent exclude each other. Tab
// reaches a radio button only while it is checked; a click anywhere in its rectangle checks
// it and focuses it. The arrow keys are its window's (see Form).
class RadioButton : public CaptionedButton<QRadioButton, QPalette::WindowText, QPalette::ButtonText>
{
    Q_OBJECT

public:
    RadioButton(QWidget* parent, int left, int top, int width, int height);

protected:
    bool hitButton(const QPoint& pos) const override;
    void checkStateSet() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void followCheckedState(bool checked);
};

} // namespace tk
