#include "toolkit/Accessibility.h"

#include "toolkit/Application.h"
#include "toolkit/Form.h"
#include "toolkit/PictureBox.h"
#include "toolkit/TextControl.h"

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

QAccessibleInterface* accessibleControl(const QString&, QObject* object)
{
    if (object == qApp)
        return new AccessibleApplication;
    if (auto* form = qobject_cast<Form*>(object))
        return new QAccessibleWidget(form,
                                     form->windowType() == Qt::Dialog ? QAccessible::Dialog : QAccessible::Window);
    if (auto* text = qobject_cast<TextControl*>(object))
        return new QAccessibleWidget(text, QAccessible::StaticText);
    if (auto* picture = qobject_cast<PictureBox*>(object))
        return new QAccessibleWidget(picture, QAccessible::Graphic);
    return nullptr;
}

} // namespace

void installAccessibleRoles()
{
    // Qt keeps a factory once, however often it is installed.
    QAccessible::installFactory(accessibleControl);
}

} // namespace tk
