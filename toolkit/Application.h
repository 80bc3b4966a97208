#pragma once

#include <QApplication>
#include <QString>

#include <memory>
#include <vector>

class QIcon;
class QWindow;

namespace tk {

class Form;
class InputFilter;

// The program's application object, Qt's application object itself: it is built in the one
// order start-up needs (environment, message handler, display, look), and then holds the
// title, the windows in the order they were created (the first is the main window), the
// event loop and the end of the program. It also knows which of its windows is active.
class Application : public QApplication
{
    Q_OBJECT

public:
    // Prepares the process for `platform` ("xcb" for the program, "offscreen" for the
    // window tests) and installs the message handler before Qt opens the display, then
    // sets up the classic look. `argc` and `argv` must outlive the object.
    Application(const char* platform, int& argc, char** argv);
    ~Application() override;

    // The process's application object; null while there is none.
    static Application* instance() { return qobject_cast<Application*>(QCoreApplication::instance()); }

    void setTitle(const QString& title) { m_title = title; }
    QString title() const { return m_title; }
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
    void Terminate();
    bool isTerminating() const { return m_terminating; }

    Form* mainForm() const { return m_forms.empty() ? nullptr : m_forms.front(); }
    Form* activeForm() const { return m_active; }
    const std::vector<Form*>& forms() const { return m_forms; }

    // Hides and destroys every window, the last created first. The application is then as
    // before its first window: no window, none active, no end asked for.
    void destroyForms();

private:
    friend class Form;

    // Prepares the process and the message handler; runs before Qt's application object
    // is built, as the argument its constructor takes first.
    static int& prepare(const char* platform, int& argc);

    void adopt(Form* form);
    // What the windows tell the application as they are shown, hidden and destroyed.
    void formActivated(Form* form);
    void formHidden(Form* form);
    void formDestroyed(Form* form);
    void followFocusWindow(QWindow* window);

    QString m_title;
    std::vector<Form*> m_forms;
    std::vector<Form*> m_activationOrder; // most recently active last
    Form* m_active = nullptr;
    bool m_terminating = false;
    bool m_destroying = false;
    std::unique_ptr<InputFilter> m_inputFilter;
};

} // namespace tk
