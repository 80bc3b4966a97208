// SPDX-License-Identifier: MIT
#include "AboutTest.h"

#include "Expectations.h"
#include "ProgramFixture.h"
#include "WidgetTestMain.h"
#include "app/Unit2.h"
#include "quiz/Score.h"
#include "quiz/SiteAddress.h"
#include "quiz/Unit1.h"
#include "toolkit/platform/Fonts.h"
#include "toolkit/platform/Shell.h"
#include "toolkit/platform/SystemColors.h"

#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

namespace {

// Drives the about window with mouse and key events and checks its look, its focus, the ways it
// closes and its link to the site. Before each test init() sets up a recorder for the opener's
// calls and restarts the program; cleanup() takes both down in the opposite order. openAbout()
// clicks the quiz window's button and lets the windows settle, so the checks after it see the
// window as shown. A failed QCOMPARE or QVERIFY leaves its function at once, so later steps can
// build on earlier ones.
std::unique_ptr<OpenerRecorder> g_opener;

void openAbout()
{
    QTest::mouseClick(quizForm()->BitBtn2, Qt::LeftButton);
    ProgramFixture::settle();
}

} // namespace

void AboutTest::init()
{
    // The recorder comes first, so it is there for the whole run of the program.
    g_opener = std::make_unique<OpenerRecorder>();
    restartProgram();
}

void AboutTest::cleanup()
{
    // The program ends while the recorder still exists.
    endProgram();
    g_opener.reset();
}

void AboutTest::layoutAndTexts()
{
    TAboutBox* box = aboutBox();
    QCOMPARE(box->size(), QSize(363, 519));
    QCOMPARE(box->caption(), QStringLiteral("О программе"));
    QCOMPARE(box->palette().color(QPalette::Window), QColor(166, 202, 240));
    expectations::compareLayout(box, QStringLiteral("AboutBox"));
    // A failed check inside compareLayout returns only from that function, so the test has to stop
    // itself.
    if (QTest::currentTestFailed())
        return;
    // Sized to its text, keeping its left edge, once the window is shown.
    openAbout();
    QCOMPARE(box->ProductName->pos(), QPoint(104, 75));
    QVERIFY(box->ProductName->width() < 133);
    QVERIFY(box->ProductName->height() >= QFontMetrics(box->ProductName->font()).height());
    QCOMPARE(box->ProductName->text(), QStringLiteral("Тиверон "));

    QCOMPARE(box->Label1->text(),
             QStringLiteral("Программа создана  Андреем Соколовым специально для посетителей сайта    ORVANTEL ."));
    QCOMPARE(box->StaticText1->text(),
             QStringLiteral("Эта программа распространяется по принципу  \"as is\" (\"как есть\").  "));
    QCOMPARE(box->StaticText2->text(), QStringLiteral(" "));
    QCOMPARE(box->StaticText3->text(), QStringLiteral("         "));
    QCOMPARE(box->BitBtn1->caption(), QStringLiteral("Перейти на сайт ORVANTEL "));
    QVERIFY(box->BitBtn1->font().underline());
    QCOMPARE(box->OKButton->caption(), QStringLiteral("OK"));

    // The logo fills its box; the emblem is a white square with the red cross in it.
    QCOMPARE(box->Image1->image().size(), QSize(250, 41));
    const QImage emblem = box->Image2->image();
    QCOMPARE(emblem.size(), QSize(16, 16));
    QCOMPARE(QColor(emblem.pixel(0, 0)), QColor(Qt::white));
    for (int y = 0; y < 16; ++y)
        QVERIFY(qAlpha(emblem.pixel(7, y)) == 255 && qRed(emblem.pixel(7, y)) > 200 && qGreen(emblem.pixel(7, y)) < 80);
}

void AboutTest::facesColoursAndBevelsAsDrawn()
{
    TAboutBox* box = aboutBox();
    // Each text in the face asked for (or its stand-in), as the font system resolves it.
    const struct
    {
        QWidget* control;
        const char* face;
        int pixels;
        bool bold;
    } fonts[] = {
        {box->ProductName, "Times New Roman", 19, false}, {box->Label1, "MS Sans Serif", 11, false},
        {box->StaticText1, "Times New Roman", 13, false}, {box->BitBtn1, "Times New Roman", 13, true},
        {box->OKButton, "MS Sans Serif", 11, false},
    };
    for (const auto& row : fonts) {
        // QFontInfo tells the font really used, not the one asked for, which is why the family is
        // compared with the substitute for the face.
        const QFontInfo info(row.control->font());
        QCOMPARE(info.family(), tk::substituteFace(QLatin1String(row.face)));
        QCOMPARE(info.pixelSize(), row.pixels);
        QCOMPARE(info.bold(), row.bold);
    }

    openAbout();
    // The texts in their colours: navy and blue drawn at full strength in the glyphs' cores.
    const struct
    {
        const char* what;
        QWidget* control;
        QColor drawn;
        QColor absent;
    } colours[] = {
        {"product name", box->ProductName, tk::navy, tk::blue},
        {"credit line", box->Label1, tk::blue, tk::navy},
        {"terms", box->StaticText1, tk::blue, tk::navy},
        {"link button", box->BitBtn1, tk::blue, tk::navy},
    };
    for (const auto& row : colours) {
        // Counts pixels of the exact colour. Demanding none of the other blue as well catches a
        // navy text drawn in blue, or the reverse.
        QVERIFY2(pixelsOfColour(row.control, row.drawn) > 0, row.what);
        QCOMPARE(pixelsOfColour(row.control, row.absent), 0);
    }

    // The panel's two raised bevels: white above and left, grey below and right.
    const QImage shot = box->grab().toImage();
    const QColor white(255, 255, 255);
    const QColor grey(128, 128, 128);
    const QRect panel = box->Panel1->geometry();
    // Each bevel is one pixel wide: inset 0 checks the outer one, inset 1 the one just inside it.
    for (int inset : {0, 1}) {
        const QRect r = panel.adjusted(inset, inset, -inset, -inset);
        // The samples keep two pixels away from the corners, where the white and grey edges meet.
        for (int x : {r.left() + 2, r.center().x(), r.right() - 2}) {
            QCOMPARE(QColor(shot.pixel(x, r.top())), white);
            QCOMPARE(QColor(shot.pixel(x, r.bottom())), grey);
        }
        for (int y : {r.top() + 2, r.center().y(), r.bottom() - 2}) {
            QCOMPARE(QColor(shot.pixel(r.left(), y)), white);
            QCOMPARE(QColor(shot.pixel(r.right(), y)), grey);
        }
    }
    // Two pixels in from the corner both bevels are passed and the panel's own colour begins.
    QCOMPARE(QColor(shot.pixel(panel.left() + 2, panel.top() + 2)), tk::skyBlue);
}

void AboutTest::aboutActionShowsOneWindowInFront()
{
    // Counted before the first opening, so the comparison below proves that neither opening adds a
    // window to the program's list.
    const std::size_t windows = program().application().forms().size();
    openAbout();
    QVERIFY(aboutBox()->isVisible());
    QCOMPARE(program().application().activeForm(), aboutBox());
    QVERIFY(!aboutBox()->isModal());

    // Sends the about window behind the quiz window; the second click must bring that same window
    // forward again.
    quizForm()->activateWindow();
    ProgramFixture::settle();
    QCOMPARE(program().application().activeForm(), quizForm());
    openAbout();
    QCOMPARE(program().application().forms().size(), windows);
    QCOMPARE(program().application().activeForm(), aboutBox());
    QVERIFY(aboutBox()->isVisible());
}

void AboutTest::enterOnFirstShowingOpensTheSiteAndCloses()
{
    openAbout();
    QCOMPARE(aboutBox()->focusWidget(), aboutBox()->BitBtn1);
    // The key goes to whichever control has the focus, so it presses the link button just checked.
    QTest::keyClick(aboutBox()->focusWidget(), Qt::Key_Return);
    // Checked before front() is used; it also shows that one key press asks the opener only once.
    QCOMPARE(g_opener->calls().size(), std::size_t(1));
    const OpenerRecorder::Call& call = g_opener->calls().front();
    QCOMPARE(call.owner, aboutBox());
    QCOMPARE(call.address, QLatin1String(SiteAddress));
    QVERIFY(call.ownerShown); // the opener is asked while the window is still there
    QVERIFY(!aboutBox()->isVisible());
    QCOMPARE(program().application().activeForm(), quizForm());
}

void AboutTest::failingShellCallIsSilentAndStillCloses()
{
    // The recorder now answers that the opener did not start. The window must close all the same,
    // and no message box may appear.
    g_opener->setStarts(false);
    openAbout();
    QTest::mouseClick(aboutBox()->BitBtn1, Qt::LeftButton);
    QCOMPARE(g_opener->calls().size(), std::size_t(1));
    QVERIFY(!aboutBox()->isVisible());
    QVERIFY(QApplication::activeModalWidget() == nullptr);

    // Without an address there is nothing to open: the call fails.
    tk::setOpenAddressFunction(nullptr);
    // 32 is the highest result that means failure in the Windows convention.
    QVERIFY(tk::ShellExecuteA(aboutBox(), nullptr, "", nullptr, nullptr, tk::SW_SHOW) <= 32);
}

void AboutTest::linkStartsTheOpenerDirectlyAndCloses_data()
{
    QTest::addColumn<int>("exitCode");
    QTest::newRow("opener succeeds") << 0;
    // The script starts but ends with an error; the window must behave just as it does when the
    // opener succeeds.
    QTest::newRow("opener fails") << 3;
}

void AboutTest::linkStartsTheOpenerDirectlyAndCloses()
{
    // Without a replacement the desktop's opener is asked: here one that writes down its
    // arguments and the program that started it, then ends as the row says.
    QFETCH(int, exitCode);
    tk::setOpenAddressFunction(nullptr);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Carries the name of the desktop's opener, so a search of PATH finds this script first once
    // its folder is put in front.
    QFile opener(dir.filePath(QStringLiteral("xdg-open")));
    QVERIFY(opener.open(QIODevice::WriteOnly));
    // The script writes the number of arguments, the arguments and its parent's name to "part",
    // then renames it to "record". A rename is done in one step, so the test never reads a
    // half-written record.
    opener.write(QStringLiteral(
                     "#!/bin/sh\n"
                     "{ printf '%s\\n' \"$#\" \"$@\"; cat /proc/$PPID/comm 2>/dev/null || echo gone; } > \"%1/part\"\n"
                     "mv \"%1/part\" \"%1/record\"\n"
                     "exit %2\n")
                     .arg(dir.path())
                     .arg(exitCode)
                     .toUtf8());
    // Closing writes out the buffered text, and Linux refuses to run a file that is still open for
    // writing.
    opener.close();
    QVERIFY(opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QByteArray path = qgetenv("PATH");
    // The old folders stay behind the new one, because the script itself needs cat and mv.
    qputenv("PATH", dir.path().toLocal8Bit() + ":" + path);

    openAbout();
    QTest::mouseClick(aboutBox()->BitBtn1, Qt::LeftButton);
    // Put back before the checks, since a failing one would leave the function with the changed
    // PATH still set.
    qputenv("PATH", path);
    QVERIFY(!aboutBox()->isVisible());
    QCOMPARE(program().application().activeForm(), quizForm());

    QFile record(dir.filePath(QStringLiteral("record")));
    // The script runs on its own and may finish after the window has closed, so its record is
    // waited for, ten seconds at most.
    QTRY_VERIFY_WITH_TIMEOUT(record.exists(), 10000);
    QVERIFY(record.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(record.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One argument, the address; the parent is this program, or gone once it let go, never a shell.
    QCOMPARE(lines.size(), 3);
    // The count the script wrote: the address came as a single argument.
    QCOMPARE(lines[0], QStringLiteral("1"));
    QCOMPARE(lines[1], QLatin1String(SiteAddress));
    for (const char* shell : {"sh", "dash", "bash"})
        QVERIFY2(lines[2] != QLatin1String(shell), qPrintable(lines[2]));
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

void AboutTest::okAndCloseBoxHideItAndReactivateTheQuizWindow_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("OK") << false;
    QTest::newRow("close box") << true;
}

void AboutTest::okAndCloseBoxHideItAndReactivateTheQuizWindow()
{
    QFETCH(bool, closeBox);
    openAbout();
    // A text the program would not write, so finding "0 баллов" below proves that the label was
    // set again after this point.
    quizForm()->Label7->setText(QStringLiteral("stale"));
    if (closeBox) {
        pressCloseBox(aboutBox());
    } else {
        QTest::mouseClick(aboutBox()->OKButton, Qt::LeftButton);
    }
    QVERIFY(!aboutBox()->isVisible());
    // Closing this window must not end the program, not even by the close box.
    QVERIFY(!ProgramFixture::isProgramEnding());
    QCOMPARE(program().application().activeForm(), quizForm());
    QCOMPARE(quizForm()->Label7->text(), QStringLiteral("0 баллов"));
    // Neither way of closing may follow the link.
    QVERIFY(g_opener->calls().empty());
}

void AboutTest::focusRulesAndEscape()
{
    openAbout();
    TAboutBox* box = aboutBox();
    // Only one button shows the default outline: the one with the focus.
    const auto outlined = [box] {
        // Collects every button drawn as default, so a second outline fails the comparison as
        // surely as a missing one.
        QList<QPushButton*> buttons;
        for (QPushButton* button : {static_cast<QPushButton*>(box->BitBtn1), static_cast<QPushButton*>(box->OKButton)})
            if (button->isDefault())
                buttons << button;
        return buttons;
    };
    QCOMPARE(box->focusWidget(), box->BitBtn1);
    QCOMPARE(outlined(), QList<QPushButton*>{box->BitBtn1});
    // Escape must leave the window open, although a plain QDialog would close on it.
    QTest::keyClick(box->focusWidget(), Qt::Key_Escape);
    QVERIFY(box->isVisible());
    QTest::keyClick(box->focusWidget(), Qt::Key_Tab);
    QCOMPARE(box->focusWidget(), box->OKButton);
    QCOMPARE(outlined(), QList<QPushButton*>{box->OKButton});
    // With two buttons in the tab order, the second Tab wraps round to the first.
    QTest::keyClick(box->focusWidget(), Qt::Key_Tab);
    QCOMPARE(box->focusWidget(), box->BitBtn1);
    QCOMPARE(outlined(), QList<QPushButton*>{box->BitBtn1});
    // Another window taking the activation leaves the outline where it is.
    quizForm()->activateWindow();
    ProgramFixture::settle();
    QCOMPARE(outlined(), QList<QPushButton*>{box->BitBtn1});
    box->activateWindow();
    ProgramFixture::settle();

    // The focused control is kept for the next showing; Space presses it.
    QTest::keyClick(box->focusWidget(), Qt::Key_Tab);
    QTest::keyClick(box->focusWidget(), Qt::Key_Space);
    QVERIFY(!box->isVisible());
    QVERIFY(g_opener->calls().empty());
    openAbout();
    QCOMPARE(box->focusWidget(), box->OKButton);
    // On the first showing Enter would open the site; now the focus is on OK, so it only closes
    // the window.
    QTest::keyClick(box->focusWidget(), Qt::Key_Return);
    QVERIFY(!box->isVisible());
    QVERIFY(g_opener->calls().empty());
}

void AboutTest::reappearsWhereItWasLeft()
{
    openAbout();
    const QPoint first = aboutBox()->pos();
    aboutBox()->move(first + QPoint(37, -21)); // as if the user dragged it
    // Read back and not computed, since the window manager may place the window a little
    // differently from what was asked.
    const QPoint moved = aboutBox()->pos();
    QTest::mouseClick(aboutBox()->OKButton, Qt::LeftButton);
    openAbout();
    QCOMPARE(aboutBox()->pos(), moved);
}

void AboutTest::quizWindowKeepsTakingInput()
{
    openAbout();
    // Answers a question while the about window is open. It is not modal, so the click counts, the
    // score becomes 1 and the next form appears.
    chooseOption(quizForm(), 1);
    QTest::mouseClick(quizForm()->BitBtn3, Qt::LeftButton);
    QCOMPARE(Score, 1);
    QVERIFY(quizForm(QStringLiteral("Form3"))->isVisible());
    QVERIFY(aboutBox()->isVisible());
    // This button ends the program even though the about window is still showing.
    QTest::mouseClick(quizForm(QStringLiteral("Form3"))->BitBtn1, Qt::LeftButton);
    QVERIFY(ProgramFixture::isProgramEnding());
}

int main(int argc, char** argv)
{
    return runWidgetTest<AboutTest>(argc, argv);
}
