// SPDX-License-Identifier: MIT
#include "ProgramFixture.h"

#include "app/Startup.h"
#include "quiz/Forms.h"
#include "quiz/Score.h"
#include "toolkit/platform/Shell.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <stdexcept>

namespace {

// At most one program exists at a time. It is kept here between helpers until endProgram() or the
// next buildProgram() destroys it.
std::unique_ptr<ProgramFixture> g_program;
// The recorder that the static record() writes to, as the opener is a plain function with no
// object of its own. The recorder made last takes over.
OpenerRecorder* g_recorder = nullptr;

// The program's references to its windows, which a program gone leaves cleared.
const std::array<tk::Form**, 14> references = {&Form1, &AboutBox, &Form3,  &Form4,  &Form5,  &Form6,  &Form7,
                                               &Form8, &Form9,    &Form10, &Form11, &Form12, &Form13, &Form15};

} // namespace

// Needs an existing tk::Application, since the instance is dereferenced at once.
ProgramFixture::ProgramFixture() : m_application(*tk::Application::instance())
{
    Score = 0;
    createProgramWindows(m_application);
}

ProgramFixture::~ProgramFixture()
{
    // The windows go first, then the references to them, so nothing left over from this program is
    // found by the next one.
    m_application.destroyForms();
    for (tk::Form** reference : references)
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
    // Handling events can cause further ones, hence several passes. The count is fixed and nothing
    // waits, so a timer due later is not covered.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

bool ProgramFixture::isProgramEnding()
{
    return tk::Application::instance() && tk::Application::instance()->isTerminating();
}

ProgramFixture& buildProgram()
{
    // The old program must be gone before the new one is built. Assignment alone would destroy it
    // afterwards, and its destructor would clear the references and the score the new program had
    // just set.
    g_program.reset();
    g_program = std::make_unique<ProgramFixture>();
    return *g_program;
}

ProgramFixture& restartProgram()
{
    buildProgram().start();
    return *g_program;
}

ProgramFixture& program()
{
    if (!g_program)
        qFatal("the test reaches for a program it has not started");
    return *g_program;
}

void endProgram()
{
    g_program.reset();
}

TForm1* startQuiz()
{
    restartProgram();
    return quizForm();
}

tk::Form* formNamed(const QString& name)
{
    if (tk::Application* application = tk::Application::instance()) {
        for (tk::Form* form : application->forms()) {
            if (form->objectName() == name)
                return form;
        }
    }
    qFatal("the program has no window named %s", qPrintable(name));
}

// Hands back the program's own pointer variable, not a copy, so a test can change what the program
// sees. A cleared reference never matches, because formNamed() does not return null.
tk::Form*& programReference(const QString& name)
{
    tk::Form* const window = formNamed(name);
    for (tk::Form** reference : references) {
        if (*reference == window)
            return *reference;
    }
    qFatal("the program keeps no reference to its window %s", qPrintable(name));
}

TForm1* quizForm(const QString& name)
{
    return form<TForm1>(name);
}

TAboutBox* aboutBox()
{
    return form<TAboutBox>(QStringLiteral("AboutBox"));
}

TForm15* resultsForm()
{
    return form<TForm15>(QStringLiteral("Form15"));
}

QWidget* childNamed(QWidget* window, const QString& name)
{
    auto* control = window->findChild<QWidget*>(name);
    if (!control)
        qFatal("the window %s has no control named %s", qPrintable(window->objectName()), qPrintable(name));
    return control;
}

std::array<tk::RadioButton*, 3> optionsOf(TForm1* form)
{
    return {form->RadioButton1, form->RadioButton2, form->RadioButton3};
}

tk::RadioButton* optionOf(TForm1* form, int number)
{
    // Options are numbered from 1, so 1 gives index 0 and 3 gives index 2. A number of 0 wraps to
    // a huge index, and at() throws.
    return optionsOf(form).at(static_cast<std::size_t>(number - 1));
}

void chooseOption(tk::RadioButton* option)
{
    // Clicks near the left edge, at (8, 12) for a height of 25. A plain QRadioButton ignores
    // clicks beyond its indicator and caption, which the centre of a wide option may be.
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
}

void chooseOption(TForm1* form, int number)
{
    chooseOption(optionOf(form, number));
}

OpenerRecorder::OpenerRecorder(bool starts) : m_starts(starts)
{
    g_recorder = this;
    tk::setOpenAddressFunction(&OpenerRecorder::record);
}

OpenerRecorder::~OpenerRecorder()
{
    // A recorder made in its place before this one goes keeps the program's opener.
    if (g_recorder != this)
        return;
    tk::setOpenAddressFunction(nullptr);
    g_recorder = nullptr;
}

bool OpenerRecorder::record(QWidget* owner, const QString& address)
{
    // Visibility is noted at the moment of the call, as the owner may be hidden later; a null
    // owner counts as not visible.
    g_recorder->m_calls.push_back({owner, address, owner && owner->isVisible()});
    return g_recorder->m_starts;
}

StandInForm::StandInForm() : tk::Form(200, 100, Frame::ToolWindow, Position::DesktopCentre)
{
}

void pressCloseBox(QWidget* window)
{
    // The desktop's request goes to the native window, which hands the widget a
    // spontaneous close event, as for the window manager's close message.
    QCloseEvent close;
    // windowHandle() is null until the native window has been made, so the window must have one by
    // now.
    QCoreApplication::sendEvent(window->windowHandle(), &close);
}

void StandInForm::FormShow()
{
    // Counted before the throw, so a failed show counts too.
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
    // A modal message blocks action() in its own event loop, where this timer still fires. It must
    // be started first, and it tries again on each pass until the box is up.
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        // Stopped before the box is answered, so one call answers one message. Title and text are
        // read while the box is still open.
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
    // rgb() is always opaque, while the top byte of an RGB32 pixel is not significant, so it is
    // set before comparing: 0x00ff0000 becomes 0xffff0000 and matches red. Only exact matches
    // count, not blended edges.
    const QRgb wanted = colour.rgb();
    int count = 0;
    for (int y = 0; y < shot.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
        for (int x = 0; x < shot.width(); ++x)
            count += (row[x] | 0xff000000) == wanted ? 1 : 0;
    }
    return count;
}
