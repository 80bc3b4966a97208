// SPDX-License-Identifier: MIT
#include "ActivationTest.h"

#include "../widgets/ProgramFixture.h"
#include "../widgets/WidgetTestMain.h"
#include "app/Unit2.h"
#include "quiz/Unit1.h"

#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {

// How long a step may wait for the window manager and the X server, which on a busy machine
// can take far longer than Qt Test's default of five seconds.
constexpr int serverWait = 20000;

// A click as the user makes it: through the X server, so that the window manager sees it.
void clickThroughServer(QWidget* window, QPoint at)
{
    QProcess::execute(QStringLiteral("xdotool"),
                      {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(window->winId()),
                       QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
}

// On the banner, where a click does nothing and the About window, in the middle of the
// screen, does not cover the quiz window.
void clickOnBanner(TForm1* form)
{
    clickThroughServer(form, form->Image1->mapTo(form, QPoint(20, form->Image1->height() / 2)));
}

} // namespace

void ActivationTest::init()
{
    restartProgram();
    QVERIFY(QTest::qWaitForWindowActive(quizForm(), serverWait));
}

void ActivationTest::cleanup()
{
    endProgram();
}

void ActivationTest::messageBoxTakesTheFocusAndTheWindowIsNotActivatedAgain()
{
    TForm1* form = quizForm();
    form->Label7->setText(QStringLiteral("stale"));

    // "Дальше" without a choice: the box is dismissed only once the X server gave it the focus.
    bool boxHadFocus = false;
    QTimer timer;
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || QGuiApplication::focusWindow() != box->windowHandle())
            return;
        timer.stop();
        boxHadFocus = true;
        QTest::keyClick(box, Qt::Key_Return);
    });
    timer.start();
    QTest::mouseClick(form->BitBtn3, Qt::LeftButton);
    timer.stop();
    QVERIFY(boxHadFocus);

    // The focus comes back to the window that was active all along: no new activation.
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::focusWindow(), form->windowHandle(), serverWait);
    QTest::qWait(200);
    QCOMPARE(program().application().activeForm(), form);
    QCOMPARE(form->Label7->text(), QStringLiteral("stale"));
}

void ActivationTest::clickedWindowBecomesActiveAndRewritesItsScore()
{
    TForm1* form = quizForm();
    QTest::mouseClick(form->BitBtn2, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowActive(aboutBox(), serverWait));
    QCOMPARE(program().application().activeForm(), aboutBox());

    form->Label7->setText(QStringLiteral("stale"));
    clickOnBanner(form);
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::focusWindow(), form->windowHandle(), serverWait);
    QTRY_COMPARE_WITH_TIMEOUT(program().application().activeForm(), form, serverWait);
    QCOMPARE(form->Label7->text(), QStringLiteral("0 баллов"));
    QVERIFY(aboutBox()->isVisible());
}

void ActivationTest::aboutActionBringsTheOpenWindowBackWithTheFocus()
{
    // The About window stays open behind the quiz window the user clicked; "О программе"
    // brings it to the front with the keyboard focus, as the active window.
    TForm1* form = quizForm();
    QTest::mouseClick(form->BitBtn2, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowActive(aboutBox(), serverWait));
    clickOnBanner(form);
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::focusWindow(), form->windowHandle(), serverWait);

    clickThroughServer(form, form->BitBtn2->mapTo(form, form->BitBtn2->rect().center()));
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::focusWindow(), aboutBox()->windowHandle(), serverWait);
    QCOMPARE(program().application().activeForm(), aboutBox());
    QVERIFY(aboutBox()->isVisible());
}

int main(int argc, char** argv)
{
    return runWidgetTest<ActivationTest>(argc, argv, "xcb");
}
