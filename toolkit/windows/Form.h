// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/controls/Button.h"
#include "toolkit/controls/HeldWork.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace tk {

// A top-level window of fixed client size, built in code by its constructor. However it is
// shown, hidden or closed, the window keeps the program's rules: the application tracks
// which of the program's windows is active and runs FormActivate when that changes. The
// work given to its controls while nobody can reach it is held back until it is prepared
// or shown (see HeldWork).
class Form : public QWidget
{
    Q_OBJECT

public:
    // ToolWindow: a title with only a close box, on the taskbar. Dialog: the program's
    // own dialog frame, kept off the taskbar where the desktop allows it.
    enum class Frame { ToolWindow, Dialog };
    // Centred the first time it is shown: on the whole desktop, or on the primary screen.
    enum class Position { DesktopCentre, ScreenCentre };

    Form(int clientWidth, int clientHeight, Frame frame, Position position);
    ~Form() override;

    void setCaption(const QString& caption);
    QString caption() const { return windowTitle(); }
    void setColour(const QColor& colour);

    // Showing runs FormShow and places the window first, if it is hidden; then it brings
    // the window to the front and makes it the active window of the program. Hiding gives
    // back the window's pixels and hands the activation back to the window active before.
    void setVisible(bool visible) override;

    // Does ahead of time, while the window is hidden, the part of its first showing that
    // depends on nothing the user does meanwhile: places it, polishes it, does the work
    // held back for its controls and makes its native window with what the window manager
    // will read from it. Nothing is shown, activated or run (FormShow waits for the
    // showing). A window shown before is left as it is.
    void prepareToShow();

    // One sentence of a window's summary: `lead`, where there is one, then the texts of
    // those of `controls` that are showing, joined by commas. A part with nothing showing
    // is left out, lead and all.
    struct SummaryPart
    {
        QString lead = {};
        QList<QWidget*> controls = {};
    };
    // What a screen reader reads, part by part in this order, as the window becomes active,
    // before the control with the focus: the window's description, made when the reader asks
    // from the controls that are showing then; a part without controls is its lead alone. Where the program gives the
    // window a description of its own, that is read instead.
    void setSummary(const QList<SummaryPart>& parts);
    QString summary() const;

    // The window's default button: it shows the dark outline, and takes Enter, whenever no
    // other button of the window has the focus. A button with the focus shows the outline
    // and takes Enter itself. Null for none.
    void setDefaultButton(Button* button);

    virtual void FormShow() {}
    virtual void FormActivate() {}
    // The frame's close box (and the desktop's Close command). Closes the window by default.
    virtual void FormCloseBox();

    // Scales the window and its controls once, for a desktop that is not at 96 dpi.
    void scaleForDesktop();

protected:
    // The program's own close (close()) ends the program for the main window and hides any
    // other; the desktop's close request (the frame's close box) runs FormCloseBox.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void closeByProgram();
    void placeOnce();
    void placeCentred();
    void focusFirstControl();
    // The arrow keys: the focus goes to the next (step 1) or previous (step -1) control in
    // tab order that shares a parent with the focused one and can take the focus, whether
    // or not Tab stops there, wrapping around; an option that takes it is chosen.
    void moveFocusAmongNeighbours(int step);
    // Gives the outline to the button that has the window's focus, or else to the default.
    void showDefaultOutline();
    void followFocus(QWidget* old, QWidget* now);

    Position m_position;
    bool m_placed = false;
    // Where the window was when it was last hidden, kept while it is hidden; invalid before.
    QRect m_lastPlace;
    HeldWork m_heldWork{this};
    QPointer<Button> m_defaultButton;
    struct HeldSummaryPart
    {
        QString lead = {};
        QList<QPointer<QWidget>> controls;
    };
    QList<HeldSummaryPart> m_summary;
    QMetaObject::Connection m_focusFollower;
};

} // namespace tk
