// SPDX-License-Identifier: MIT
#pragma once

class QString;
class QWidget;

namespace tk {

// A widget's accessible name and description, as QWidget's own setters give them, for a
// widget on one of the program's windows or for such a window itself. On a window nobody
// can reach yet they are held back until it is prepared or shown (see HeldWork); a later
// call of QWidget's own setter wins over a text still held.
void setAccessibleName(QWidget* widget, const QString& name);
void setAccessibleDescription(QWidget* widget, const QString& description);
// The name and description given to a widget, whether they are held back or not.
QString accessibleName(const QWidget* widget);
QString accessibleDescription(const QWidget* widget);

// Tells screen readers that the name they read for `control` changed, where its window can
// be reached: before that no screen reader can have seen the control.
void announceNameChange(QWidget* control);

} // namespace tk
