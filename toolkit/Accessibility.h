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

// Tells screen readers that the name they read for `control` changed, once its window has
// been shown: before that no screen reader can have seen the control.
void announceNameChange(QWidget* control);

// Names a button by its caption without outer spaces. Qt's own button interface reads the
// caption as it is, so a name is stored only for a caption it would read otherwise.
void nameAfterCaption(QAbstractButton* button, const QString& caption);

} // namespace tk
