// SPDX-License-Identifier: MIT
#include "toolkit/controls/AccessibleTexts.h"

#include "toolkit/controls/HeldWork.h"

#include <QAccessible>
#include <QWidget>

namespace tk {

void setAccessibleName(QWidget* widget, const QString& name)
{
    HeldWork::setText(widget, HeldWork::Kind::AccessibleName, name);
}

void setAccessibleDescription(QWidget* widget, const QString& description)
{
    HeldWork::setText(widget, HeldWork::Kind::AccessibleDescription, description);
}

QString accessibleName(const QWidget* widget)
{
    return HeldWork::text(widget, HeldWork::Kind::AccessibleName);
}

QString accessibleDescription(const QWidget* widget)
{
    return HeldWork::text(widget, HeldWork::Kind::AccessibleDescription);
}

void announceNameChange(QWidget* control)
{
    // Qt builds the control's interface for every event it is given, whether or not anyone
    // listens.
    if (!isWithinReach(control->window()))
        return;
    // Only announces the change; the name itself is not touched. updateAccessibility does not take
    // ownership, so the event can live on the stack.
    QAccessibleEvent event(control, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

} // namespace tk
