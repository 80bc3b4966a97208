// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/platform/ProcessSetup.h"
#include "toolkit/windows/FormHost.h"

#include <QApplication>
#include <QString>

#include <memory>
#include <vector>

class QIcon;
class QWindow;

namespace tk {

class Form;
class InputRules;

// The program's application object, Qt's application object itself: built after the process
// is set up for it (ProcessSetup, its first base), it holds the title, the windows in the
// order they were created (the first is the main window), the event loop and the end of the
// program. It also knows which of its windows is active. Its windows reach it only as their
// FormHost.
class Application : private ProcessSetup, public QApplication, public FormHost
{
public:
    // Sets up the process for `platform` ("xcb" for the program, "offscreen" for the window
    // tests) and opens the display, then sets up the classic look. `programName` is the
    // application's name and begins the line a program that cannot run writes.
    Application(const char* programName, const char* platform);
    ~Application() override;

    // The process's application object; null while there is none.
    static Application* instance() { return dynamic_cast<Application*>(QCoreApplication::instance()); }

    void setTitle(const QString& title) { m_title = title; }
    void setIcon(const QIcon& icon);

    // Builds one window of class T, hidden, and stores it in `reference`.
    template <class T> void CreateForm(Form*& reference)
    {
        T* form = new T;
        adopt(form);
        reference = form;
    }

    // Shows the main window and runs the event loop until Terminate; then hides and
    // destroys every window, the last created first. Returns the exit code, 0.
    int Run();
    // Asks the event loop to end once the event being handled is done.
    void Terminate() override;
    bool isTerminating() const override { return m_terminating; }

    Form* mainForm() const { return m_forms.empty() ? nullptr : m_forms.front(); }
    bool isMainForm(const Form* form) const override { return form && form == mainForm(); }
    Form* activeForm() const { return m_active; }
    const std::vector<Form*>& forms() const { return m_forms; }

    // Hides and destroys every window, the last created first. The application is then as
    // before its first window: no window, none active, no end asked for.
    void destroyForms();

private:
    void adopt(Form* form);
    void formActivated(Form* form) override;
    void formHidden(Form* form) override;
    void formDestroyed(Form* form) override;
    void followFocusWindow(QWindow* window);

    QString m_title;
    std::vector<Form*> m_forms;
    std::vector<Form*> m_activationOrder; // most recently active last
    Form* m_active = nullptr;
    bool m_terminating = false;
    bool m_destroying = false;
    std::unique_ptr<InputRules> m_inputRules;
};

} // namespace tk
