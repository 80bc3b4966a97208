// SPDX-License-Identifier: MIT
#include "toolkit/windows/MessageBox.h"

#include "toolkit/platform/Centring.h"
#include "toolkit/platform/Display.h"
#include "toolkit/windows/InformationIcon.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QSpacerItem>

#include <algorithm>

namespace tk {

namespace {

// The width a title bar needs to show `title` in full: the title in a bold form of the
// desktop's font, which is how window managers commonly draw titles, and room for the
// window's icon, up to three buttons and the spacing around and between them, seven squares
// as wide as the title bar is tall. Qt's own allowance (the title and 50 pixels) leaves openbox showing
// "Information" cut short.
int titleBarWidth(const QString& title)
{
    QFont font = QApplication::font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int titleBarHeight = metrics.height() + 4;
    return metrics.horizontalAdvance(title) + 7 * titleBarHeight;
}

} // namespace

MessageBox::MessageBox(QWidget* owner, const QString& text)
    : QMessageBox(QMessageBox::NoIcon, QStringLiteral("Information"), text, QMessageBox::Ok, owner)
{
    // The style's own icon differs from one Qt release to the next, and newer ones read it
    // through the image plug-ins.
    setIconPixmap(informationIcon());
    setWindowModality(Qt::ApplicationModal);
    setTextFormat(Qt::PlainText);
    setEscapeButton(QMessageBox::Ok);
    setDefaultButton(QMessageBox::Ok);
    makeRoomForTitle();
    if (owner)
        owner->installEventFilter(this);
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
    centreWindow(this, primaryScreenRect());
}

void MessageBox::changeEvent(QEvent* event)
{
    QMessageBox::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        bringBackIconified();
}

bool MessageBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::WindowStateChange)
        bringBackIconified();
    return QMessageBox::eventFilter(watched, event);
}

// The box holds every other window of the program until it is answered, so neither it nor
// the window it belongs to may stay iconified: with no taskbar to bring them back the user
// would have no way on. Window managers offer Iconify in the title bar's menu whatever the
// window allows (openbox does), and iconify the box and its owner together.
void MessageBox::bringBackIconified()
{
    if (!isVisible())
        return;
    for (QWidget* window : {parentWidget(), static_cast<QWidget*>(this)}) {
        if (window && window->isMinimized())
            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    }
}

void MessageBox::makeRoomForTitle()
{
    // Sized to its content, and the title is part of it. Qt sizes the box to its layout
    // whenever the layout changes, so the room for the title is an item of the layout: an
    // empty item in the row of the buttons, across every column, as wide as the title bar
    // needs to show the whole title.
    auto* grid = qobject_cast<QGridLayout*>(layout());
    auto* buttons = findChild<QDialogButtonBox*>();
    const int index = grid && buttons ? grid->indexOf(buttons) : -1;
    if (index < 0)
        return;
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(index, &row, &column, &rows, &columns);
    const QMargins inside = grid->contentsMargins();
    const int width = titleBarWidth(windowTitle()) - inside.left() - inside.right();
    grid->addItem(new QSpacerItem(std::max(width, 0), 0, QSizePolicy::Fixed, QSizePolicy::Fixed), row, 0, 1,
                  grid->columnCount());
}

} // namespace tk
