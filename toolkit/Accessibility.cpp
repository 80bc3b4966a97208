#include "toolkit/Accessibility.h"

#include "toolkit/Form.h"
#include "toolkit/PictureBox.h"
#include "toolkit/TextControl.h"

#include <QAccessibleWidget>

namespace tk {

namespace {

QAccessibleInterface* accessibleControl(const QString&, QObject* object)
{
    if (auto* form = dynamic_cast<Form*>(object))
        return new QAccessibleWidget(form,
                                     form->windowType() == Qt::Dialog ? QAccessible::Dialog : QAccessible::Window);
    if (auto* text = dynamic_cast<TextControl*>(object))
        return new QAccessibleWidget(text, QAccessible::StaticText);
    if (auto* picture = dynamic_cast<PictureBox*>(object))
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
