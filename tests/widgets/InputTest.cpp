// SPDX-License-Identifier: MIT
#include "InputTest.h"

#include "Expectations.h"
#include "ProgramFixture.h"
#include "WidgetTestMain.h"
#include "app/Unit2.h"
#include "quiz/Score.h"
#include "quiz/Unit1.h"
#include "results/Unit15.h"
#include "toolkit/controls/Button.h"
#include "toolkit/controls/RadioButton.h"
#include "toolkit/platform/Shell.h"

#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <initializer_list>
#include <memory>

namespace {

// Made in init() before the program starts and dropped in cleanup() after it has ended, so it is
// there for the program's whole run. Tests count the link's openings through calls().
std::unique_ptr<OpenerRecorder> g_opener;

// How a held key reaches the program: X repeats it as a release and a press at the same
// instant, which Qt flags as auto-repeat when it reads both together, and not when it reads
// them apart, as it often does under load.
enum class Repeats { Flagged, Unflagged };

// A key event as the desktop delivers it: to the window with the focus, with the server's time.
void sendKey(QEvent::Type type, int key, quint64 time, bool autoRepeat, QWindow* window = nullptr)
{
    if (!window)
        window = QGuiApplication::focusWindow();
    // A failed check returns from this helper only. The test is marked as failed, but the caller
    // goes on with its next step.
    QVERIFY(window);
    const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r");
    QKeyEvent event(type, key, Qt::NoModifier, text, autoRepeat);
    // The event's time comes from the caller, not from the real clock, so tests decide how far
    // apart two events seem to be, however slowly the machine runs them.
    event.setTimestamp(time);
    QCoreApplication::sendEvent(window, &event);
}

// The pretended event clock, in milliseconds. Callers move it forward by hand, and init() does not
// set it back, so it runs on from one test to the next.
quint64 g_time = 1000;

void tapKey(int key)
{
    // The gap of 150 after the last event sets this press apart from a repeat, whose release and
    // press carry the same time.
    g_time += 150;
    sendKey(QEvent::KeyPress, key, g_time, false);
    // Handles what the press caused before the release is sent. The release looks up the focus
    // window anew, so it may go to a window that the press has just opened.
    ProgramFixture::settle();
    g_time += 80;
    sendKey(QEvent::KeyRelease, key, g_time, false);
    ProgramFixture::settle();
}

// Holds `key` down long enough for ten repeats, then lets it go. Each event goes to the
// window that has the focus when it comes, as on the desktop.
void holdKey(int key, Repeats repeats, QWindow* window = nullptr)
{
    g_time += 150;
    sendKey(QEvent::KeyPress, key, g_time, false, window);
    ProgramFixture::settle();
    // The pause before the first repeat; the rest follow 33 ms apart. From a clock of 1000 the
    // press comes at 1150, the ten repeats at 1650 to 1947, and the last release at 1990.
    g_time += 500;
    for (int i = 0; i < 10; ++i, g_time += 33) {
        // Both events of a pair must keep the same time. In unflagged rows that is all that tells
        // a repeat from letting the key go and pressing it again.
        sendKey(QEvent::KeyRelease, key, g_time, repeats == Repeats::Flagged, window);
        sendKey(QEvent::KeyPress, key, g_time, repeats == Repeats::Flagged, window);
        ProgramFixture::settle();
    }
    // The real release of the key, so it is not flagged in either kind of row.
    sendKey(QEvent::KeyRelease, key, g_time + 10, false, window);
    ProgramFixture::settle();
}

// Gives three keys in two kinds of repeat, so six rows, named like "Space, unflagged". Tests that
// use it fetch the columns "key" and "repeats".
void addHeldKeyRows()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Repeats>("repeats");
    const struct
    {
        const char* name;
        int key;
    } keys[] = {{"Enter", Qt::Key_Return}, {"keypad Enter", Qt::Key_Enter}, {"Space", Qt::Key_Space}};
    const struct
    {
        const char* name;
        Repeats repeats;
    } kinds[] = {{"flagged", Repeats::Flagged}, {"unflagged", Repeats::Unflagged}};
    for (const auto& key : keys) {
        for (const auto& kind : kinds)
            QTest::addRow("%s, %s", key.name, kind.name) << key.key << kind.repeats;
    }
}

} // namespace

// Lets Repeats be stored in a test table and fetched from it. The macro has to stand at global
// scope, so it comes after the unnamed namespace.
Q_DECLARE_METATYPE(Repeats)

void InputTest::init()
{
    // The recorder has to be in place before the program starts. The restart gives each data row a
    // fresh program, which is why tests can compare Score with fixed numbers.
    g_opener = std::make_unique<OpenerRecorder>();
    restartProgram();
}

void InputTest::cleanup()
{
    // The reverse order of init(): the program ends while the recorder still exists.
    endProgram();
    g_opener.reset();
}

void InputTest::nextPressedTwiceCountsEachAnswerOnce_data()
{
    QTest::addColumn<QList<bool>>("rightAnswers");
    QTest::addColumn<bool>("byKey");
    // One entry for each of the twelve questions. Seven are true, so these rows must end with a
    // score of 7.
    const QList<bool> mixed{true, false, true, true, false, false, true, false, true, true, false, true};
    QTest::newRow("all right, double click") << QList<bool>(12, true) << false;
    QTest::newRow("all wrong, double click") << QList<bool>(12, false) << false;
    QTest::newRow("mixed, double click") << mixed << false;
    QTest::newRow("all right, Enter twice") << QList<bool>(12, true) << true;
    QTest::newRow("mixed, Enter twice") << mixed << true;
}

void InputTest::nextPressedTwiceCountsEachAnswerOnce()
{
    // The second press reaches the window that the first one took away, as a click or key
    // queued behind the first does on the desktop.
    QFETCH(QList<bool>, rightAnswers);
    QFETCH(bool, byKey);
    int expected = 0;
    for (int i = 0; i < 12; ++i) {
        auto* form = expectations::chain()[i].form();
        QVERIFY(form->isVisible());
        const int correct = expectations::chain()[i].correct;
        // `correct % 3 + 1` is the option after the right one, going round: 1 gives 2, 2 gives 3
        // and 3 gives 1. It is therefore never the right one.
        chooseOption(form, rightAnswers[i] ? correct : correct % 3 + 1);
        expected += rightAnswers[i] ? 1 : 0;
        if (byKey) {
            form->BitBtn3->setFocus();
            // Fetched before the first press, since the focus moves on with it. Both presses are
            // sent to this window by name; sent to the focus window, the second would be a proper
            // press on the next question.
            QWindow* window = form->windowHandle();
            // The presses are 200 ms apart with a release between them, so by their times they are
            // two separate presses and not a held key. Nothing is settled in between.
            for (int press = 0; press < 2; ++press, g_time += 200) {
                sendKey(QEvent::KeyPress, Qt::Key_Return, g_time, false, window);
                sendKey(QEvent::KeyRelease, Qt::Key_Return, g_time + 60, false, window);
            }
        } else {
            QTest::mouseClick(form->BitBtn3, Qt::LeftButton);
            QTest::mouseClick(form->BitBtn3, Qt::LeftButton);
        }
        ProgramFixture::settle();
        // Compared after every question, so an answer counted twice shows up at the question where
        // it happened and not just in the final sum.
        QCOMPARE(Score, expected);
        QVERIFY(!form->isVisible());
    }
    auto* results = resultsForm();
    QVERIFY(results->isVisible());
    QCOMPARE(results->Label4->text(), *ScoreText(expected));
    // Each visible label adds one, so the sum is 1 only if exactly one of the three verdicts is
    // showing.
    const int verdicts = int(results->StaticText2->isVisible()) + int(results->StaticText3->isVisible()) +
                         int(results->StaticText4->isVisible());
    QCOMPARE(verdicts, 1);
    QVERIFY(!ProgramFixture::isProgramEnding());
}

void InputTest::clickOnTheSuccessorIsAnOrdinaryClick()
{
    // No time passes between the two clicks: the second, on the next window, is its own.
    chooseOption(quizForm(), 1);
    QTest::mouseClick(quizForm()->BitBtn3, Qt::LeftButton);
    auto* next = quizForm("Form3");
    QVERIFY(next->isVisible());
    // No option is chosen on this window yet, so a click that counts must bring up the message. If
    // the click were dropped as the tail of a double click, `seen.shown` would stay false.
    const MessageSeen seen = answerMessage([&] { QTest::mouseClick(next->BitBtn3, Qt::LeftButton); });
    QVERIFY(seen.shown);
    QCOMPARE(seen.text, QStringLiteral("Сделай выбор!"));
    QTest::mouseClick(next->BitBtn1, Qt::LeftButton);
    QVERIFY(ProgramFixture::isProgramEnding());
}

void InputTest::doubleClickOnTheLinkOpensTheSiteOnce()
{
    QTest::mouseClick(quizForm()->BitBtn2, Qt::LeftButton);
    auto* about = aboutBox();
    QVERIFY(about->isVisible());
    QTest::mouseClick(about->BitBtn1, Qt::LeftButton);
    // Goes straight to the same button, although the first click is expected to have hidden its
    // window by now.
    QTest::mouseClick(about->BitBtn1, Qt::LeftButton);
    ProgramFixture::settle();
    QCOMPARE(int(g_opener->calls().size()), 1);
    QVERIFY(!about->isVisible());
    QVERIFY(quizForm()->isVisible());
}

void InputTest::heldKeyOnNextAnswersOnce_data()
{
    addHeldKeyRows();
}

void InputTest::heldKeyOnNextAnswersOnce()
{
    QFETCH(int, key);
    QFETCH(Repeats, repeats);
    chooseOption(quizForm(), 1);
    quizForm()->BitBtn3->setFocus();
    // No window is named, so the events follow the focus: the press lands on "Дальше" and the
    // repeats on the window that replaces it. There "Выход" has the focus, so a repeat taken as a
    // press would end the program.
    holdKey(key, repeats);
    auto* next = quizForm("Form3");
    QCOMPARE(Score, 1);
    QVERIFY(next->isVisible());
    QVERIFY(!quizForm()->isVisible());
    QVERIFY(!ProgramFixture::isProgramEnding());
    QCOMPARE(QGuiApplication::focusWindow(), next->windowHandle());
    QCOMPARE(next->focusWidget(), next->BitBtn1);
    // A new press on the window that has just appeared presses its focused button, "Выход".
    tapKey(key);
    QVERIFY(ProgramFixture::isProgramEnding());
}

void InputTest::heldKeyOnAboutOpensItOnce_data()
{
    addHeldKeyRows();
}

void InputTest::heldKeyOnAboutOpensItOnce()
{
    QFETCH(int, key);
    QFETCH(Repeats, repeats);
    quizForm()->BitBtn2->setFocus();
    // The press opens the About window and the repeats then go there, where the link button has
    // the focus. A repeat taken as a press would show up as a call in the recorder.
    holdKey(key, repeats);
    auto* about = aboutBox();
    QVERIFY(about->isVisible());
    QCOMPARE(QGuiApplication::focusWindow(), about->windowHandle());
    QCOMPARE(int(g_opener->calls().size()), 0);
    // A new press on it presses the link button, which has the focus.
    tapKey(key);
    QCOMPARE(int(g_opener->calls().size()), 1);
    QVERIFY(!about->isVisible());
}

void InputTest::heldEnterOnNextWithoutChoiceLeavesTheMessageOpen_data()
{
    QTest::addColumn<Repeats>("repeats");
    QTest::newRow("flagged") << Repeats::Flagged;
    QTest::newRow("unflagged") << Repeats::Unflagged;
}

void InputTest::heldEnterOnNextWithoutChoiceLeavesTheMessageOpen()
{
    QFETCH(Repeats, repeats);
    quizForm()->BitBtn3->setFocus();
    bool openAfterRepeats = false;
    bool closedByNewPress = false;
    int boxes = 0;
    // Queued before the key is pressed, because the box runs its own event loop and the press
    // below does not return until the box is closed. Everything done to the open box has to happen
    // in here.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        ++boxes;
        // The key that opened the box is still down; its repeats come to the box.
        g_time += 500;
        QWindow* window = box->windowHandle();
        for (int i = 0; i < 10; ++i, g_time += 33) {
            sendKey(QEvent::KeyRelease, Qt::Key_Return, g_time, repeats == Repeats::Flagged, window);
            sendKey(QEvent::KeyPress, Qt::Key_Return, g_time, repeats == Repeats::Flagged, window);
        }
        openAfterRepeats = box->isVisible();
        sendKey(QEvent::KeyRelease, Qt::Key_Return, g_time + 10, false, window);
        // If the release alone had closed the box, `closedByNewPress` would stay false and the
        // test would fail.
        if (box->isVisible()) {
            sendKey(QEvent::KeyPress, Qt::Key_Return, g_time + 200, false, window);
            sendKey(QEvent::KeyRelease, Qt::Key_Return, g_time + 260, false, window);
            closedByNewPress = !box->isVisible();
        }
        // Closes a box that ignored the new press, so that the test reports a failure instead of
        // waiting for ever.
        if (box->isVisible())
            box->reject();
    });
    g_time += 150;
    // Only the press goes to the quiz window. The matching release is the one sent to the box
    // above.
    sendKey(QEvent::KeyPress, Qt::Key_Return, g_time, false, quizForm()->windowHandle());
    ProgramFixture::settle();
    QCOMPARE(boxes, 1);
    QVERIFY(openAfterRepeats);
    QVERIFY(closedByNewPress);
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(quizForm()->isVisible());
    QCOMPARE(Score, 0);
}

void InputTest::heldKeyOnAButtonThatClosesItsWindowPressesOnce_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<Repeats>("repeats");
    const struct
    {
        const char* name;
        int key;
    } keys[] = {{"Enter", Qt::Key_Return}, {"Space", Qt::Key_Space}};
    const struct
    {
        const char* name;
        Repeats repeats;
    } kinds[] = {{"flagged", Repeats::Flagged}, {"unflagged", Repeats::Unflagged}};
    // Each takes its window away while the key is still down; the repeats then reach the
    // window under it, whose focused button would press again: "О программе", or the link.
    for (const char* button : {"About OK", "About link", "results About"}) {
        // Three buttons, two keys and two kinds of repeat make twelve rows.
        for (const auto& key : keys) {
            for (const auto& kind : kinds)
                QTest::addRow("%s, %s, %s", button, key.name, kind.name)
                    << QString::fromLatin1(button) << key.key << kind.repeats;
        }
    }
}

void InputTest::heldKeyOnAButtonThatClosesItsWindowPressesOnce()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(Repeats, repeats);
    auto* about = aboutBox();
    auto* results = resultsForm();
    // The window expected to be on screen after the hold, and the one the repeats reach. It is the
    // quiz window for both About buttons, and the About window itself for the button on the
    // results.
    QWidget* under = quizForm();
    if (button == QLatin1String("results About")) {
        // Shown directly, without playing through the questions first.
        results->show();
        ProgramFixture::settle();
        results->BitBtn2->setFocus();
        under = about;
    } else {
        quizForm()->BitBtn2->setFocus();
        tapKey(Qt::Key_Return);
        QVERIFY(about->isVisible());
        (button == QLatin1String("About OK") ? about->OKButton : about->BitBtn1)->setFocus();
    }
    holdKey(key, repeats);
    // The link row expects one call from the press itself; a second would come from a repeat. The
    // other two rows never press the link on purpose, so they expect none.
    QCOMPARE(int(g_opener->calls().size()), button == QLatin1String("About link") ? 1 : 0);
    // After "About OK" or "About link" the quiz window's "О программе" still has the focus, so a
    // repeat taken as a press would open the About window again.
    QCOMPARE(about->isVisible(), button == QLatin1String("results About"));
    QVERIFY(under->isVisible());
    QVERIFY(!ProgramFixture::isProgramEnding());
    if (button == QLatin1String("results About")) {
        about->hide();
        results->hide();
    }
}

void InputTest::defaultOutlineAndEnterFollowTheFocus_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("outlined");
    // A stand-in window with two buttons, the second its default, and an option.
    QTest::newRow("first button") << "first"
                                  << "first";
    QTest::newRow("default button") << "default"
                                    << "default";
    QTest::newRow("option") << "option"
                            << "default";
    QTest::newRow("first button, then a message box") << "first, box"
                                                      << "first";
    QTest::newRow("option, then a message box") << "option, box"
                                                << "default";
}

void InputTest::defaultOutlineAndEnterFollowTheFocus()
{
    QFETCH(QString, focus);
    QFETCH(QString, outlined);
    StandInForm window;
    auto* first = new tk::Button(&window, 10, 10, 80, 25);
    auto* option = new tk::RadioButton(&window, 10, 45, 80, 17);
    auto* byDefault = new tk::Button(&window, 100, 10, 80, 25);
    first->setCaption(QStringLiteral("Первая"));
    option->setCaption(QStringLiteral("Выбор"));
    byDefault->setCaption(QStringLiteral("Главная"));
    window.setDefaultButton(byDefault);
    option->setChecked(true);
    int firstPresses = 0;
    int defaultPresses = 0;
    QObject::connect(first, &QPushButton::clicked, [&] { ++firstPresses; });
    QObject::connect(byDefault, &QPushButton::clicked, [&] { ++defaultPresses; });
    window.show();
    ProgramFixture::settle();
    // Matched by its start, because a row may add ", box" to the name. "option, box" matches
    // neither test and falls through to the option.
    QWidget* focused = focus.startsWith(QLatin1String("first"))     ? static_cast<QWidget*>(first)
                       : focus.startsWith(QLatin1String("default")) ? static_cast<QWidget*>(byDefault)
                                                                    : static_cast<QWidget*>(option);
    focused->setFocus(Qt::TabFocusReason);
    if (focus.endsWith(QLatin1String("box"))) {
        // While a message box has the keyboard, the window keeps its outline as it was.
        bool outlineKept = false;
        answerMessage([&] {
            // information() blocks until the box is closed, so the check is queued first and runs
            // from the box's event loop. If it never runs, `outlineKept` stays false and the row
            // fails.
            QTimer::singleShot(0, [&] {
                tk::Button* expected = outlined == QLatin1String("first") ? first : byDefault;
                // Both halves matter: the outline has to be on the expected button and must not be
                // on the other one as well.
                outlineKept = expected->isDefault() && !(expected == first ? byDefault : first)->isDefault();
            });
            QMessageBox::information(&window, QStringLiteral("Information"), QStringLiteral("Сделай выбор!"));
        });
        QVERIFY(outlineKept);
        // Makes the window active again after the box, since the Enter below is meant for a window
        // that has the keyboard.
        window.activateWindow();
        ProgramFixture::settle();
    }
    tk::Button* expected = outlined == QLatin1String("first") ? first : byDefault;
    tk::Button* other = expected == first ? byDefault : first;
    QVERIFY(expected->isDefault());
    QVERIFY(!other->isDefault());
    // Enter presses the outlined button, and only it.
    sendKey(QEvent::KeyPress, Qt::Key_Return, g_time += 150, false, window.windowHandle());
    sendKey(QEvent::KeyRelease, Qt::Key_Return, g_time += 60, false, window.windowHandle());
    ProgramFixture::settle();
    // In the "option" row the focus is on no button, so `expected` is the default one: `first`
    // must count 0 presses and `byDefault` 1.
    QCOMPARE(firstPresses, expected == first ? 1 : 0);
    QCOMPARE(defaultPresses, expected == byDefault ? 1 : 0);
    window.hide();
}

void InputTest::optionReactsAnywhereInItsRectangle_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QPoint>("point"); // in the window
    QTest::addColumn<bool>("checks");
    // Question 1's options: 377, 385 and 393 × 17 pixels at left 248, tops 240, 332, 424.
    QTest::newRow("right of Ориген") << 1 << QPoint(330, 248) << true;
    QTest::newRow("top left corner of 1") << 1 << QPoint(248, 240) << true;
    // The last pixel inside: 248 + 377 = 625 and 240 + 17 = 257 are the first ones outside, which
    // leaves 624 and 256. The two rows that expect no check use exactly 257 and 625.
    QTest::newRow("bottom right corner of 1") << 1 << QPoint(624, 256) << true;
    QTest::newRow("right end of 2") << 2 << QPoint(632, 340) << true;
    QTest::newRow("right end of 3") << 3 << QPoint(640, 432) << true;
    QTest::newRow("below 1") << 1 << QPoint(330, 257) << false;
    QTest::newRow("past the right end of 1") << 1 << QPoint(625, 248) << false;
}

void InputTest::optionReactsAnywhereInItsRectangle()
{
    QFETCH(int, number);
    QFETCH(QPoint, point);
    QFETCH(bool, checks);
    TForm1* form = quizForm();
    // Through the window, as the desktop delivers a click: the control under the point takes it.
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, point);
    ProgramFixture::settle();
    QCOMPARE(optionOf(form, number)->isChecked(), checks);
    for (int other = 1; other <= 3; ++other) {
        if (other != number)
            QVERIFY(!optionOf(form, other)->isChecked());
    }
    // A miss ends here: with nothing chosen, "Дальше" would only ask for a choice.
    if (!checks)
        return;
    QCOMPARE(form->focusWidget(), optionOf(form, number));
    const MessageSeen seen = answerMessage([&] { QTest::mouseClick(form->BitBtn3, Qt::LeftButton); });
    QVERIFY(!seen.shown);
    // Option 1 is the right answer to this question, so the rows for options 2 and 3 go on to the
    // next window with a score of 0.
    QCOMPARE(Score, number == 1 ? 1 : 0);
    QVERIFY(formNamed("Form3")->isVisible());
}

void InputTest::messageBoxTakesInputFromEveryWindow()
{
    // The About window open beside the quiz window, each with a button focused that would
    // act on Enter or Space.
    TForm1* form = quizForm();
    QTest::mouseClick(form->BitBtn2, Qt::LeftButton);
    ProgramFixture::settle();
    TAboutBox* about = aboutBox();
    QVERIFY(about->isVisible());
    QCOMPARE(about->focusWidget(), about->BitBtn1);
    // "Выход" gets the focus so that an Enter or Space that slips past the box would end the
    // program, which the checks at the end notice.
    form->BitBtn1->setFocus();

    // While the box is open, clicks on every control that would act and keys for both
    // windows come as the desktop delivers them, through the windows.
    bool boxStayed = false;
    QString text;
    const auto clickOn = [](QWidget* control) {
        QWidget* window = control->window();
        // The point lies 8 pixels in from the control's left edge, halfway down, and is converted
        // to the window's coordinates because the click is given to the window.
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                          control->mapTo(window, QPoint(8, control->height() / 2)));
        ProgramFixture::settle();
    };
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        text = box->text();
        // The order makes a leak visible: had option 1 taken its click, "Дальше" would count it
        // next and Score would change. "Выход", which ends the program, comes last.
        for (QWidget* control : std::initializer_list<QWidget*>{optionOf(form, 1), form->BitBtn3, about->OKButton,
                                                                about->BitBtn1, form->BitBtn2, form->BitBtn1})
            clickOn(control);
        for (QWindow* window : {about->windowHandle(), form->windowHandle()}) {
            for (const int key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Escape}) {
                sendKey(QEvent::KeyPress, key, g_time += 150, false, window);
                sendKey(QEvent::KeyRelease, key, g_time += 60, false, window);
                ProgramFixture::settle();
            }
        }
        // Being visible is not enough: a second box opened on top would leave this one visible,
        // but it would no longer be the active modal widget.
        boxStayed = box->isVisible() && QApplication::activeModalWidget() == box;
        // Whatever opened meanwhile goes first, then the box itself.
        while (auto* open = QApplication::activeModalWidget())
            static_cast<QDialog*>(open)->reject();
    });
    // Opens the box and returns only when the timer's function has closed it, so `text` and
    // `boxStayed` are set by the next line.
    QTest::mouseClick(form->BitBtn3, Qt::LeftButton);
    QCOMPARE(text, QStringLiteral("Сделай выбор!"));
    QVERIFY(boxStayed);
    ProgramFixture::settle();

    // Nothing reached either window, then or once the box was gone.
    QVERIFY(!ProgramFixture::isProgramEnding());
    for (int number = 1; number <= 3; ++number)
        QVERIFY(!optionOf(form, number)->isChecked());
    QCOMPARE(Score, 0);
    QVERIFY(form->isVisible());
    QVERIFY(!formNamed("Form3")->isVisible());
    QVERIFY(about->isVisible());
    QVERIFY(g_opener->calls().empty());
}

int main(int argc, char** argv)
{
    return runWidgetTest<InputTest>(argc, argv);
}
