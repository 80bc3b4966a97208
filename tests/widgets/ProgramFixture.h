#pragma once

#include "toolkit/Application.h"
#include "toolkit/Form.h"

#include <QColor>
#include <QString>

#include <functional>
#include <memory>

// The whole program built in process, as start-up builds it, with the score at 0; the
// windows are destroyed and the window references cleared again when it goes.
class ProgramFixture
{
public:
    ProgramFixture();
    ~ProgramFixture();

    tk::Application& application() { return *m_application; }

    // What the event loop does first: show the main window, centred and active.
    void start();

    static void settle();
    static bool isProgramEnding();

private:
    std::unique_ptr<tk::Application> m_application;
};

// A window standing in for one the program has not got yet, or for a step made to fail.
class StandInForm : public tk::Form
{
public:
    StandInForm();

    void FormShow() override;
    void FormActivate() override;

    int activations = 0;
    bool mainWasVisibleWhenActivated = false;
    bool throwOnShow = false;
};

// How many pixels of the widget, as drawn, have exactly this colour.
int pixelsOfColour(QWidget* widget, const QColor& colour);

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
