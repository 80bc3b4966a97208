// SPDX-License-Identifier: MIT
#include "toolkit/windows/AccessibleRoles.h"

#include "toolkit/controls/PictureBox.h"
#include "toolkit/controls/TextControl.h"
#include "toolkit/windows/Form.h"
#include "toolkit/windows/MessageBox.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QPointer>

#include <utility>

namespace tk {

namespace {

std::function<QString()> g_applicationName;

// The application as screen readers name it: by the program's title once it has one.
class AccessibleApplication : public QAccessibleApplication
{
public:
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && g_applicationName) {
            if (const QString name = g_applicationName(); !name.isEmpty())
                return name;
        }
        return QAccessibleApplication::text(t);
    }
};

// A window, named by its caption and described by its summary where the program gives it no
// other name or description.
class AccessibleForm : public QAccessibleWidget
{
public:
    explicit AccessibleForm(Form* form)
        : QAccessibleWidget(form, form->windowType() == Qt::Dialog ? QAccessible::Dialog : QAccessible::Window)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        const auto* form = static_cast<const Form*>(widget());
        if (t == QAccessible::Name && form->accessibleName().isEmpty())
            return form->caption().trimmed();
        if (t == QAccessible::Description && form->accessibleDescription().isEmpty())
            return form->summary();
        return QAccessibleWidget::text(t);
    }
};

// A text control, named by its text where the program gives it no other name.
class AccessibleText : public QAccessibleWidget
{
public:
    explicit AccessibleText(TextControl* text) : QAccessibleWidget(text, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const TextControl*>(widget())->text().trimmed();
        return QAccessibleWidget::text(t);
    }
};

// The message box, an alert whose text is its message, as an alert on a web page gives its
// own: a screen reader reads an alert's text with its title, where it may pass over a label
// that it takes for too short to be the message (Orca 48 reads no such label of fewer than
// three words). The text can only be read: it has no caret, selection or places of its own.
class AccessibleMessage : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit AccessibleMessage(MessageBox* box) : QAccessibleWidget(box, QAccessible::AlertMessage) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(int startOffset, int endOffset) const override
    {
        return message().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(message().size()); }
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return {};
    }

private:
    QString message() const { return static_cast<const MessageBox*>(widget())->text(); }
};

QAccessibleInterface* accessibleControl(const QString&, QObject* object)
{
    if (object == qApp)
        return new AccessibleApplication;
    if (auto* form = qobject_cast<Form*>(object))
        return new AccessibleForm(form);
    if (auto* box = qobject_cast<MessageBox*>(object))
        return new AccessibleMessage(box);
    if (auto* text = qobject_cast<TextControl*>(object))
        return new AccessibleText(text);
    if (auto* picture = qobject_cast<PictureBox*>(object))
        return new QAccessibleWidget(picture, QAccessible::Graphic);
    return nullptr;
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
// A window's description is read as the window becomes active, with its name. Orca 48 and
// later read it only where the focus comes from a control of another of the program's
// windows, as from one question to the next. Where it comes from outside the program (its
// first window, or one the user comes back to from elsewhere) or from the message box, they
// take the window itself for what had the focus before, and skip its description. There the
// description is announced too, which these readers speak as it comes, after the first
// control. Qt 6.4 knows no announcements, and Orca 43 reads the description with the window
// each time.
class DescriptionAnnouncer
{
public:
    void focusChanged(QWidget* old, QWidget* now)
    {
        // Qt's focus passes through no control at all between two windows: the control that
        // had it last is kept meanwhile.
        const QPointer<QWidget> before = old ? QPointer<QWidget>(old) : m_lastFocus;
        m_lastFocus = now ? now : old;
        if (!now || !QAccessible::isActive())
            return;
        QWidget* window = now->window();
        const bool entered = !old || old->window() != window;
        const bool fromAnotherForm = before && before->window() != window && qobject_cast<Form*>(before->window());
        auto* form = qobject_cast<Form*>(window);
        if (!entered || fromAnotherForm || !form)
            return;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(form);
        if (const QString description = accessible ? accessible->text(QAccessible::Description) : QString();
            !description.isEmpty()) {
            QAccessibleAnnouncementEvent announcement(form, description);
            QAccessible::updateAccessibility(&announcement);
        }
    }

private:
    QPointer<QWidget> m_lastFocus;
};

DescriptionAnnouncer g_announcer;
QMetaObject::Connection g_focusFollower;
#endif

} // namespace

void installAccessibleRoles(std::function<QString()> applicationName)
{
    g_applicationName = std::move(applicationName);
    // Qt keeps a factory once, however often it is installed.
    QAccessible::installFactory(accessibleControl);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QObject::disconnect(g_focusFollower);
    g_focusFollower = QObject::connect(qApp, &QApplication::focusChanged,
                                       [](QWidget* old, QWidget* now) { g_announcer.focusChanged(old, now); });
#endif
}

} // namespace tk
