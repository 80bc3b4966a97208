// SPDX-License-Identifier: MIT
#include "toolkit/windows/Form.h"

#include "toolkit/controls/AccessibleTexts.h"
#include "toolkit/controls/ArrowKeys.h"
#include "toolkit/controls/Label.h"
#include "toolkit/controls/RadioButton.h"
#include "toolkit/platform/Centring.h"
#include "toolkit/platform/Display.h"
#include "toolkit/platform/Fonts.h"
#include "toolkit/platform/Palette.h"
#include "toolkit/platform/Scaling.h"
#include "toolkit/windows/FormHost.h"

#include <QAccessible>
#include <QApplication>
#include <QBackingStore>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMoveEvent>
#include <QWindow>

#include <cmath>

namespace tk {

namespace {

Qt::WindowFlags flagsFor(Form::Frame frame)
{
    const Qt::WindowFlags common = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    return (frame == Form::Frame::Dialog ? Qt::Dialog : Qt::Window) | common;
}

// Height in pixels of the character "0" (a full line of the font) in the default font
// at the given resolution.
int zeroHeight(QFont font, double dpi)
{
    font.setPixelSize(scaledLength(font.pixelSize(), dpi / 96.0));
    return QFontMetrics(font).height();
}

} // namespace

Form::Form(int clientWidth, int clientHeight, Frame frame, Position position)
    : QWidget(nullptr, flagsFor(frame)), m_position(position)
{
    setFixedSize(clientWidth, clientHeight);
    setFont(defaultFormFont());
    setAutoFillBackground(true);
    setAttribute(Qt::WA_QuitOnClose, false);
    m_focusFollower = connect(qApp, &QApplication::focusChanged, this, &Form::followFocus);
}

Form::~Form()
{
    // The controls go after this, and focus may move as they go.
    disconnect(m_focusFollower);
    if (FormHost* host = FormHost::current())
        host->formDestroyed(this);
}

void Form::setCaption(const QString& caption)
{
    const bool renamed = caption.trimmed() != windowTitle().trimmed();
    setWindowTitle(caption);
    // Screen readers hear the caption as the window's name where the program gives it no
    // other (see AccessibleRoles.cpp).
    if (renamed && tk::accessibleName(this).isEmpty())
        announceNameChange(this);
}

void Form::setColour(const QColor& colour)
{
    setPaletteColour(this, {QPalette::Window}, colour);
}

void Form::setVisible(bool visible)
{
    FormHost* host = FormHost::current();
    if (!visible) {
        if (!isVisible())
            return;
        // Kept while the window is hidden (see moveEvent).
        m_lastPlace = geometry();
        QWidget::setVisible(false);
        // A hidden window keeps no pixels: its backing store shrinks to nothing and is sized
        // and painted anew if the window is shown again. Otherwise each window the quiz has
        // passed would hold a whole window's worth of memory until the program ends.
        if (QBackingStore* store = backingStore())
            store->resize(QSize(0, 0));
        if (host)
            host->formHidden(this);
        return;
    }
    if (!isVisible()) {
        FormShow();
        placeOnce();
        m_heldWork.release();
        QWidget::setVisible(true);
    }
    raise();
    activateWindow();
    focusFirstControl();
    if (host)
        host->formActivated(this);
}

void Form::prepareToShow()
{
    if (isVisible() || m_placed)
        return;
    placeCentred();
    ensurePolished();
    m_heldWork.release();
    // The native window is made hidden, as showing would make it, at the place just found.
    create();
}

void Form::closeByProgram()
{
    FormHost* host = FormHost::current();
    if (host && host->isMainForm(this)) {
        host->Terminate();
        return;
    }
    hide();
}

void Form::FormCloseBox()
{
    closeByProgram();
}

void Form::closeEvent(QCloseEvent* event)
{
    // The window itself decides what closing does; Qt must not hide it on its own.
    event->ignore();
    if (!event->spontaneous()) {
        closeByProgram();
        return;
    }
    // The desktop's close request: the frame's close box, or the Close command of the
    // taskbar. It means nothing once the program is ending.
    if (FormHost* host = FormHost::current(); host && host->isTerminating())
        return;
    // Qt is still closing this window while the handler runs: a close() the handler makes
    // on it would be dropped, and would take the native window away. Such a close comes
    // through the native window first, and is done there as the program's own close.
    QWindow* native = windowHandle();
    if (native)
        native->installEventFilter(this);
    FormCloseBox();
    if (native)
        native->removeEventFilter(this);
}

bool Form::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == windowHandle() && event->type() == QEvent::Close) {
        event->ignore();
        closeByProgram();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Form::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // A hidden window keeps the place it had while shown. Some window managers (mutter,
    // metacity) give a window they stop managing back to the root at their frame's place,
    // a title bar above its own, and Qt takes that as the window's new place: it is put
    // back. Only the window manager moves a hidden window spontaneously; the program's
    // own moves stand.
    if (event->spontaneous() && !isVisible() && m_lastPlace.isValid() && geometry() != m_lastPlace)
        setGeometry(m_lastPlace);
}

void Form::keyPressEvent(QKeyEvent* event)
{
    // The controls hand the arrow keys on to their window.
    if (const int step = arrowStep(event)) {
        moveFocusAmongNeighbours(step);
        return;
    }
    // Enter that no button took goes to the window's default button, if it has one.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (m_defaultButton && m_defaultButton->isVisible() && m_defaultButton->isEnabled()) {
            m_defaultButton->click();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void Form::moveFocusAmongNeighbours(int step)
{
    QWidget* focused = focusWidget();
    if (!focused || focused == this)
        return;
    QWidget* const parent = focused->parentWidget();
    // An unchecked option is one of them, though Tab passes it by.
    const auto canTakeIt = [&](const QWidget* control) {
        return control->parentWidget() == parent && control->focusPolicy() != Qt::NoFocus &&
               control->isVisibleTo(this) && control->isEnabled();
    };
    QWidget* candidate = focused;
    do {
        candidate = step > 0 ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
    } while (candidate != focused && !canTakeIt(candidate));
    if (candidate == focused)
        return;
    candidate->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // As a click would: the option takes the focus first, then the check.
    if (auto* option = qobject_cast<RadioButton*>(candidate); option && !option->isChecked())
        option->click();
}

void Form::setSummary(const QList<SummaryPart>& parts)
{
    m_summary.clear();
    for (const SummaryPart& part : parts) {
        HeldSummaryPart held{part.lead, {}};
        for (QWidget* control : part.controls) {
            if (control)
                held.controls.append(control);
        }
        m_summary.append(held);
    }
}

QString Form::summary() const
{
    QStringList sentences;
    for (const HeldSummaryPart& part : m_summary) {
        QStringList texts;
        for (const QPointer<QWidget>& control : part.controls) {
            if (!control || !control->isVisibleTo(this))
                continue;
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
            if (QString text = accessible ? accessible->text(QAccessible::Name).trimmed() : QString(); !text.isEmpty())
                texts << text;
        }
        // A part of controls that show nothing is left out; a part of words alone is read as
        // they stand.
        if (texts.isEmpty() && (!part.controls.isEmpty() || part.lead.isEmpty()))
            continue;
        QString sentence = texts.join(QStringLiteral(", "));
        if (!part.lead.isEmpty())
            sentence = texts.isEmpty() ? part.lead : part.lead + QLatin1Char(' ') + sentence;
        // Each part is heard as a sentence of its own, unless it leads into the next.
        if (!sentence.back().isPunct())
            sentence += QLatin1Char('.');
        sentences << sentence;
    }
    return sentences.join(QLatin1Char(' '));
}

void Form::setDefaultButton(Button* button)
{
    m_defaultButton = button;
    // Qt tells assistive technology of an outline given or taken, and makes the button's
    // accessible interface for it: held while nobody can reach the window.
    HeldWork::doOrHold(this, HeldWork::Kind::Outline, [this] { showDefaultOutline(); });
}

void Form::followFocus(QWidget* old, QWidget* now)
{
    if ((old && old->window() == this) || (now && now->window() == this))
        showDefaultOutline();
}

void Form::showDefaultOutline()
{
    // The window's own focus, which it keeps while another window is active: a button keeps
    // its outline while a message box or another program has the keyboard.
    Button* focused = qobject_cast<Button*>(focusWidget());
    Button* outlined = focused ? focused : m_defaultButton.data();
    for (Button* button : findChildren<Button*>())
        button->setDefault(button == outlined);
}

void Form::placeOnce()
{
    if (m_placed)
        return;
    m_placed = true;
    // A window prepared ahead of time was placed then; it moves only if the desktop has
    // changed since.
    placeCentred();
}

void Form::placeCentred()
{
    centreWindow(this, m_position == Position::DesktopCentre ? desktopRect() : primaryScreenRect());
}

void Form::focusFirstControl()
{
    if (focusWidget())
        return;
    QWidget* candidate = nextInFocusChain();
    while (candidate && candidate != this) {
        if ((candidate->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && candidate->isVisibleTo(this) &&
            candidate->isEnabled() && candidate->window() == this) {
            candidate->setFocus(Qt::TabFocusReason);
            return;
        }
        candidate = candidate->nextInFocusChain();
    }
}

void Form::scaleForDesktop()
{
    const double dpi = logicalDpi();
    if (std::abs(dpi - 96.0) < 0.01)
        return;
    const QFont base = font();
    const int reference = zeroHeight(base, 96.0);
    if (reference <= 0)
        return;
    const double factor = double(zeroHeight(base, dpi)) / reference;

    QFont scaledDefault = base;
    scaledDefault.setPixelSize(scaledLength(base.pixelSize(), dpi / 96.0));
    setFont(scaledDefault);

    const QList<QWidget*> controls = findChildren<QWidget*>();
    for (QWidget* control : controls) {
        const QRect place = control->geometry();
        control->setGeometry(scaledRect(place, factor));
        if (control->testAttribute(Qt::WA_SetFont)) {
            QFont own = control->font();
            if (own.pixelSize() > 0)
                own.setPixelSize(scaledLength(own.pixelSize(), factor));
            else
                own.setPointSize(scaledLength(own.pointSize(), factor));
            control->setFont(own);
        }
        // An auto-size label fits its text again last, in its scaled font and at its
        // scaled line width, measured from its left edge like every other width.
        if (auto* label = qobject_cast<Label*>(control); label && label->autoSize())
            label->setWrapWidth(scaledRect(QRect(place.x(), place.y(), label->wrapWidth(), 1), factor).width());
    }
    setFixedSize(scaledLength(width(), factor), scaledLength(height(), factor));
}

} // namespace tk
