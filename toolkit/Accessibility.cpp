#include "toolkit/Accessibility.h"

#include "toolkit/Application.h"
#include "toolkit/Form.h"
#include "toolkit/PictureBox.h"
#include "toolkit/TextControl.h"

#include <QAbstractButton>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>

namespace tk {

namespace {

// The application as screen readers name it: by the program's title once it has one.
class AccessibleApplication : public QAccessibleApplication
{
public:
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            if (const Application* application = Application::instance();
                application && !application->title().isEmpty())
                return application->title();
        }
        return QAccessibleApplication::text(t);
    }
};

// A window, named by its caption where the program gives it no other name.
class AccessibleForm : public QAccessibleWidget
{
public:
    explicit AccessibleForm(Form* form)
        : QAccessibleWidget(form, form->windowType() == Qt::Dialog ? QAccessible::Dialog : QAccessible::Window)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const Form*>(widget())->caption().trimmed();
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

QAccessibleInterface* accessibleControl(const QString&, QObject* object)
{
    if (object == qApp)
        return new AccessibleApplication;
    if (auto* form = qobject_cast<Form*>(object))
        return new AccessibleForm(form);
    if (auto* text = qobject_cast<TextControl*>(object))
        return new AccessibleText(text);
    if (auto* picture = qobject_cast<PictureBox*>(object))
        return new QAccessibleWidget(picture, QAccessible::Graphic);
    return nullptr;
}

using TextKind = WaitingAccessibleTexts::Kind;

// The program's window `widget` is on, or is, where nobody can reach it yet.
Form* unreachableForm(const QWidget* widget)
{
    auto* form = qobject_cast<Form*>(widget->window());
    return form && isOutOfReach(form) ? form : nullptr;
}

void setAccessibleText(QWidget* widget, TextKind kind, const QString& text)
{
    if (Form* form = unreachableForm(widget)) {
        form->waitingAccessibleTexts().keep(widget, kind, text);
        return;
    }
    // A window whose native window was made some other way may still keep an older text:
    // it must not replace this one later.
    if (auto* form = qobject_cast<Form*>(widget->window()))
        form->waitingAccessibleTexts().forget(widget, kind);
    if (kind == TextKind::Name)
        widget->setAccessibleName(text);
    else
        widget->setAccessibleDescription(text);
}

QString accessibleText(const QWidget* widget, TextKind kind)
{
    if (auto* form = qobject_cast<Form*>(widget->window())) {
        if (const QString* waiting = form->waitingAccessibleTexts().find(widget, kind))
            return *waiting;
    }
    return kind == TextKind::Name ? widget->accessibleName() : widget->accessibleDescription();
}

} // namespace

void setAccessibleName(QWidget* widget, const QString& name)
{
    setAccessibleText(widget, TextKind::Name, name);
}

void setAccessibleDescription(QWidget* widget, const QString& description)
{
    setAccessibleText(widget, TextKind::Description, description);
}

QString accessibleName(const QWidget* widget)
{
    return accessibleText(widget, TextKind::Name);
}

QString accessibleDescription(const QWidget* widget)
{
    return accessibleText(widget, TextKind::Description);
}

bool isOutOfReach(const QWidget* window)
{
    return !window->isVisible() && !window->testAttribute(Qt::WA_WState_Created);
}

void installAccessibleRoles()
{
    // Qt keeps a factory once, however often it is installed.
    QAccessible::installFactory(accessibleControl);
}

void announceNameChange(QWidget* control)
{
    // Qt builds the control's interface for every event it is given, whether or not anyone
    // listens; the windows are built with all their texts at start, and all but the first
    // stay hidden.
    if (!control->window()->testAttribute(Qt::WA_WState_Created))
        return;
    QAccessibleEvent event(control, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void nameAfterCaption(QAbstractButton* button, const QString& caption)
{
    // Qt's interface reads the caption less its '&' marks. Setting a name tells screen readers
    // of it every time, even of the same name, which makes Qt build the button's interface.
    const QString trimmed = caption.trimmed();
    const bool readAsIs = trimmed == caption && !caption.contains(u'&');
    const QString name = readAsIs ? QString() : trimmed;
    if (accessibleName(button) != name)
        setAccessibleName(button, name);
}

} // namespace tk
