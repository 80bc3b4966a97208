// SPDX-License-Identifier: MIT
#include "toolkit/windows/Application.h"

#include "toolkit/platform/FrameExtents.h"
#include "toolkit/windows/AccessibleRoles.h"
#include "toolkit/windows/Form.h"
#include "toolkit/windows/InputRules.h"

#include <QIcon>
#include <QStyle>
#include <QStyleFactory>
#include <QThread>
#include <QWindow>

#include <algorithm>

namespace tk {

Application::Application(const char* programName, const char* platform)
    : ProcessSetup(programName, platform), QApplication(qtArgc(), qtArgv())
{
    displayOpened();
    setApplicationName(QString::fromLocal8Bit(programName));
    setQuitOnLastWindowClosed(false);
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Windows"))) {
        setStyle(style);
        setPalette(style->standardPalette());
    }
    setLayoutDirection(Qt::LeftToRight);
    installAccessibleRoles([this] { return m_title; });
    connect(this, &QGuiApplication::focusWindowChanged, this, &Application::followFocusWindow);
}

Application::~Application()
{
    disconnect(this, &QGuiApplication::focusWindowChanged, this, &Application::followFocusWindow);
    destroyForms();
    installAccessibleRoles(nullptr);
}

void Application::setIcon(const QIcon& icon)
{
    setWindowIcon(icon);
}

void Application::adopt(Form* form)
{
    form->scaleForDesktop();
    m_forms.push_back(form);
    // The main window is shown first; the window manager can answer about its frame
    // while the other windows are built.
    if (m_forms.size() == 1)
        askFrameMarginsEarly(form);
}

int Application::Run()
{
    if (Form* main = mainForm(); main && !m_terminating) {
        main->show();
        if (!m_terminating)
            exec();
    }
    destroyForms();
    return 0;
}

void Application::Terminate()
{
    m_terminating = true;
    // Outside a running loop (before Run) there is nothing to end; Qt would otherwise make
    // the next loop of the thread, Run's own included, return at once.
    if (QThread::currentThread()->loopLevel() > 0)
        exit(0);
}

void Application::destroyForms()
{
    if (m_destroying)
        return;
    m_destroying = true;
    m_terminating = true;
    for (auto it = m_forms.rbegin(); it != m_forms.rend(); ++it)
        (*it)->hide();
    // Each window takes itself off the list as it goes.
    while (!m_forms.empty())
        delete m_forms.back();
    m_activationOrder.clear();
    m_active = nullptr;
    m_terminating = false;
    m_destroying = false;
}

void Application::formActivated(Form* form)
{
    // Input reaches the program only through a window it has shown, and only from the event
    // loop; the filter that sees it first is installed with the first window shown, so that
    // it does not stand in the way of every event while the windows are built.
    if (!m_inputRules) {
        m_inputRules = std::make_unique<InputRules>();
        installEventFilter(m_inputRules.get());
    }
    m_activationOrder.erase(std::remove(m_activationOrder.begin(), m_activationOrder.end(), form),
                            m_activationOrder.end());
    m_activationOrder.push_back(form);
    if (form == m_active)
        return;
    m_active = form;
    form->FormActivate();
}

void Application::formHidden(Form* form)
{
    if (form != m_active || m_terminating)
        return;
    // The window that was active before it takes over, as the desktop would hand it back.
    for (auto it = m_activationOrder.rbegin(); it != m_activationOrder.rend(); ++it) {
        Form* candidate = *it;
        if (candidate != form && candidate->isVisible()) {
            candidate->raise();
            candidate->activateWindow();
            formActivated(candidate);
            return;
        }
    }
    m_active = nullptr;
}

void Application::formDestroyed(Form* form)
{
    m_forms.erase(std::remove(m_forms.begin(), m_forms.end(), form), m_forms.end());
    m_activationOrder.erase(std::remove(m_activationOrder.begin(), m_activationOrder.end(), form),
                            m_activationOrder.end());
    if (m_active == form)
        m_active = nullptr;
}

void Application::followFocusWindow(QWindow* window)
{
    // Only a change between the program's own windows counts: focus that went to a
    // message box or to another program and came back leaves the active window as it was.
    if (!window || m_terminating)
        return;
    for (Form* form : m_forms) {
        if (form->windowHandle() == window) {
            if (form->isVisible())
                formActivated(form);
            return;
        }
    }
}

} // namespace tk
