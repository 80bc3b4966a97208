#pragma once

#include <QIcon>
#include <QMetaObject>
#include <QString>

#include <memory>
#include <vector>

class QWindow;

namespace tk {

class Form;
class InputFilter;

// The program's application object: its title and icon, the windows it owns in the order
// they were created (the first is the main window), the event loop, and the end of the
// program. It also knows which of its windows is the active one.
class Application
{
public:
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* instance();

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

    // Hides and destroys every window, the last created first.
    void destroyForms();

    // Called by the windows as the program shows and hides them.
    void formActivated(Form* form);
    void formHidden(Form* form);

private:
    void adopt(Form* form);
    void followFocusWindow(QWindow* window);

    QString m_title;
    std::vector<Form*> m_forms;
    std::vector<Form*> m_activationOrder; // most recently active last
    Form* m_active = nullptr;
    bool m_terminating = false;
    bool m_destroying = false;
    QMetaObject::Connection m_focusConnection;
    std::unique_ptr<InputFilter> m_inputFilter;
};

} // namespace tk
