#include "toolkit/MessageBox.h"

#include "toolkit/Centring.h"
#include "toolkit/Display.h"

#include <QPushButton>

namespace tk {

MessageBox::MessageBox(QWidget* owner, const QString& text)
    : QMessageBox(QMessageBox::Information, QStringLiteral("Information"), text, QMessageBox::Ok, owner)
{
    setWindowModality(Qt::ApplicationModal);
    setTextFormat(Qt::PlainText);
    setEscapeButton(QMessageBox::Ok);
    setDefaultButton(QMessageBox::Ok);
}

void MessageBox::show(QWidget* owner, const QString& text)
{
    MessageBox box(owner, text);
    box.exec();
}

void MessageBox::showEvent(QShowEvent* event)
{
    QMessageBox::showEvent(event);
    // Qt would centre the box over its owner; it belongs in the middle of the screen.
    const QMargins frame = expectedFrameMargins(this);
    const QSize outer = size().grownBy(frame);
    setGeometry(QRect(centredOrigin(primaryScreenRect(), outer) + QPoint(frame.left(), frame.top()), size()));
}

} // namespace tk
