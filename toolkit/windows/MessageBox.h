// SPDX-License-Identifier: MIT
#pragma once

#include <QMessageBox>

namespace tk {

// The program's modal message: titled "Information", with the information icon, the text
// wrapped in the desktop's message font and one "OK" under it, centred on the primary
// screen and wide enough for the window manager to show the whole title. Enter, Esc and the close box dismiss it; no
// other window takes input meanwhile. While it waits, the window manager cannot keep it, or
// the window it belongs to, iconified out of the user's reach.
class MessageBox : public QMessageBox
{
    Q_OBJECT

public:
    MessageBox(QWidget* owner, const QString& text);

    // Shows the message and returns once it is dismissed.
    static void show(QWidget* owner, const QString& text);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makeRoomForTitle();
    void bringBackIconified();
};

} // namespace tk
