#pragma once

#include "toolkit/windows/Application.h"
#include "toolkit/windows/Form.h"

#include <QColor>
#include <QString>

#include <functional>
#include <memory>

// The whole program built in process, as start-up builds it, with the score at 0, in the
// test's one application object; the windows are hidden and destroyed, the last created
// first, and the window references cleared again when it goes, which leaves the
// application as new for the next program.
class ProgramFixture
{
public:
    ProgramFixture();
    ~ProgramFixture();
    ProgramFixture(const ProgramFixture&) = delete;
    ProgramFixture& operator=(const ProgramFixture&) = delete;

    tk::Application& application() { return m_application; }

    // What the event loop does first: show the main window, centred and active.
    void start();

    static void settle();
    static bool isProgramEnding();

private:
    tk::Application& m_application;
};

// A window standing in for one the program has not got yet, or for a step made to fail.
class StandInForm : public tk::Form
{
public:
    StandInForm();

    void FormShow() override;
    void FormActivate() override;

    int shows = 0;
    int activations = 0;
    bool mainWasVisibleWhenActivated = false;
    bool throwOnShow = false;
};

// How many pixels of the widget, as drawn, have exactly this colour.
int pixelsOfColour(QWidget* widget, const QColor& colour);

// The frame's close box pressed, as the window manager asks for it.
void pressCloseBox(QWidget* window);

// What a message box said, and how it was dismissed.
struct MessageSeen
{
    bool shown = false;
    QString title;
    QString text;
};

// The ways a user can dismiss a message box.
enum class Dismissal { Enter, Escape, CloseBox };

// Runs `action`; a message box it opens is read and dismissed as `dismissal` says.
MessageSeen answerMessage(const std::function<void()>& action, Dismissal dismissal = Dismissal::Enter);
