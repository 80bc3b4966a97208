#pragma once

class QAbstractButton;
class QString;
class QWidget;

namespace tk {

// Tells assistive technology what the toolkit's own windows and controls are: windows read as
// windows or dialogs, text controls as static text and picture boxes as graphics, where Qt
// would see only plain widgets. A window is named by its caption and a text control by its
// text, each without outer spaces, unless the program gives it a name of its own; the names
// are read when a screen reader asks, and nothing is stored for them in the controls.
void installAccessibleRoles();

// Whether nobody can reach `window` yet: it is hidden and has no native window, so neither
// the user nor assistive technology can see anything of it.
bool isOutOfReach(const QWidget* window);

// Tells screen readers that the name they read for `control` changed, once its window has
// been shown: before that no screen reader can have seen the control.
void announceNameChange(QWidget* control);

// A widget's accessible name and description, as QWidget's own setters give them, for a
// widget on one of the program's windows or for such a window itself. Where the window is
// hidden and has no native window, nobody can reach it: the text waits, the last one given
// winning, and reaches Qt when the window is prepared for showing or shown, before its
// native window is made. Anywhere else it is given at once.
void setAccessibleName(QWidget* widget, const QString& name);
void setAccessibleDescription(QWidget* widget, const QString& description);
// The name and description given to a widget, whether they wait or not.
QString accessibleName(const QWidget* widget);
QString accessibleDescription(const QWidget* widget);

// Names a button by its caption without outer spaces. Qt's own button interface reads the
// caption as it is, so a name is stored only for a caption it would read otherwise.
void nameAfterCaption(QAbstractButton* button, const QString& caption);

} // namespace tk
