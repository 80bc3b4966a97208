// SPDX-License-Identifier: MIT
#pragma once

#include "app/Unit2.h"
#include "quiz/Unit1.h"
#include "results/Unit15.h"
#include "toolkit/controls/RadioButton.h"
#include "toolkit/windows/Application.h"
#include "toolkit/windows/Form.h"

#include <QColor>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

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

// The program of the running test case: built afresh by buildProgram, and started as well by
// restartProgram (a program still there from before goes first), reached by program(), and
// gone after endProgram.
ProgramFixture& buildProgram();
ProgramFixture& restartProgram();
ProgramFixture& program();
void endProgram();

// The program started afresh, and its first question window.
TForm1* startQuiz();

// The program's window of that name ("Form1", "AboutBox", "Form15"), as the class it is
// reached through. A name no window has, or a window of another class, fails the test run.
tk::Form* formNamed(const QString& name);
template <class Window> Window* form(const QString& name)
{
    auto* window = dynamic_cast<Window*>(formNamed(name));
    if (!window)
        qFatal("the window %s is not of the class the test expects", qPrintable(name));
    return window;
}

// The program's own reference to the window of that name, for a test that puts a stand-in
// in its place; the test puts the window back before the program ends.
tk::Form*& programReference(const QString& name);

// The windows by their classes: a question window (the results window is one too), the
// About window and the results.
TForm1* quizForm(const QString& name = QStringLiteral("Form1"));
TAboutBox* aboutBox();
TForm15* resultsForm();

// The control of that name in `window`, as the class it is reached through. A name the
// window has no control of fails the test run.
QWidget* childNamed(QWidget* window, const QString& name);
template <class Control> Control* child(QWidget* window, const QString& name)
{
    auto* control = dynamic_cast<Control*>(childNamed(window, name));
    if (!control)
        qFatal("the control %s is not of the class the test expects", qPrintable(name));
    return control;
}

// A question window's options, top to bottom, and one of them by its number from 1.
std::array<tk::RadioButton*, 3> optionsOf(TForm1* form);
tk::RadioButton* optionOf(TForm1* form, int number);

// Picks an option as a user does, with a click on its indicator.
void chooseOption(tk::RadioButton* option);
void chooseOption(TForm1* form, int number);

// Stands in for the desktop's opener while it lives: each address the program asks it to
// open is written down, with the window that asked and whether that window was still on
// screen then; the call succeeds or fails as `starts` says. Its end gives the program the
// desktop's opener back.
class OpenerRecorder
{
public:
    struct Call
    {
        QWidget* owner;
        QString address;
        bool ownerShown;
    };

    explicit OpenerRecorder(bool starts = true);
    ~OpenerRecorder();
    OpenerRecorder(const OpenerRecorder&) = delete;
    OpenerRecorder& operator=(const OpenerRecorder&) = delete;

    const std::vector<Call>& calls() const { return m_calls; }
    void setStarts(bool starts) { m_starts = starts; }

private:
    static bool record(QWidget* owner, const QString& address);

    std::vector<Call> m_calls;
    bool m_starts;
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
