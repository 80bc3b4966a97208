#include "ProgramFixture.h"

#include "app/Startup.h"
#include "quiz/Forms.h"
#include "quiz/Score.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <stdexcept>

ProgramFixture::ProgramFixture() : m_application(*tk::Application::instance())
{
    Score = 0;
    createProgramWindows(m_application);
}

ProgramFixture::~ProgramFixture()
{
    m_application.destroyForms();
    for (tk::Form** reference : {&Form1, &AboutBox, &Form3, &Form4, &Form5, &Form6, &Form7, &Form8, &Form9, &Form10,
                                 &Form11, &Form12, &Form13, &Form15})
        *reference = nullptr;
    Score = 0;
    settle();
}

void ProgramFixture::start()
{
    application().mainForm()->show();
    settle();
}

void ProgramFixture::settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

bool ProgramFixture::isProgramEnding()
{
    return tk::Application::instance() && tk::Application::instance()->isTerminating();
}

StandInForm::StandInForm() : tk::Form(200, 100, Frame::ToolWindow, Position::DesktopCentre)
{
}

void pressCloseBox(QWidget* window)
{
    // The desktop's request goes to the native window, which hands the widget a
    // spontaneous close event, as for the window manager's close message.
    QCloseEvent close;
    QCoreApplication::sendEvent(window->windowHandle(), &close);
}

void StandInForm::FormShow()
{
    ++shows;
    if (throwOnShow)
        throw std::runtime_error("stand-in failure");
}

void StandInForm::FormActivate()
{
    ++activations;
    mainWasVisibleWhenActivated = tk::Application::instance() && tk::Application::instance()->mainForm() &&
                                  tk::Application::instance()->mainForm()->isVisible();
}

MessageSeen answerMessage(const std::function<void()>& action, Dismissal dismissal)
{
    MessageSeen seen;
    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        timer.stop();
        seen.shown = true;
        seen.title = box->windowTitle();
        seen.text = box->text();
        if (dismissal == Dismissal::CloseBox)
            box->close();
        else
            QTest::keyClick(box, dismissal == Dismissal::Enter ? Qt::Key_Return : Qt::Key_Escape);
    });
    timer.start();
    action();
    timer.stop();
    return seen;
}

int pixelsOfColour(QWidget* widget, const QColor& colour)
{
    const QImage shot = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb wanted = colour.rgb();
    int count = 0;
    for (int y = 0; y < shot.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
        for (int x = 0; x < shot.width(); ++x)
            count += (row[x] | 0xff000000) == wanted ? 1 : 0;
    }
    return count;
}
