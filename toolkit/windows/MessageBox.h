#pragma once

#include <QMessageBox>

namespace tk {

// The program's modal message: titled "Information", with the information icon, the text
// wrapped in the desktop's message font and one "OK" under it, centred on the primary
// screen and wide enough for the window manager to show the whole title. Enter, Esc and the close box dismiss it; no
// other window takes input meanwhile.
class MessageBox : public QMessageBox
{
    Q_OBJECT

public:
    MessageBox(QWidget* owner, const QString& text);

    // Shows the message and returns once it is dismissed.
    static void show(QWidget* owner, const QString& text);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void makeRoomForTitle();
};

} // namespace tk
