#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace tk {

// A top-level window of fixed client size, built in code by its constructor. The program
// shows, hides and closes it through Show, Hide and Close; the toolkit keeps track of which
// of the program's windows is active and runs FormActivate when that changes.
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

    // Shows the window (running FormShow and placing it first, if it is hidden), brings it
    // to the front and makes it the active window of the program.
    void Show();
    void Hide();
    // Closing the main window ends the program; any other window is hidden.
    void Close();

    virtual void FormShow() {}
    virtual void FormActivate() {}
    // The frame's close box (and the desktop's Close command). Closes the window by default.
    virtual void FormCloseBox();

    // Scales the window and its controls once, for a desktop that is not at 96 dpi.
    void scaleForDesktop();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void placeOnce();
    void focusFirstControl();

    Position m_position;
    bool m_placed = false;
};

} // namespace tk
