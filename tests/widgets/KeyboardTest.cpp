// SPDX-License-Identifier: MIT
#include "KeyboardTest.h"

#include "ProgramFixture.h"
#include "WidgetTestMain.h"
#include "app/Unit2.h"
#include "quiz/Forms.h"
#include "quiz/Score.h"
#include "quiz/Unit1.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QTest>
#include <QWindow>

#include <memory>

namespace {

std::unique_ptr<ProgramFixture> g_program;
quint64 g_time = 1000;

tk::Form* windowNamed(const QString& name)
{
    const struct
    {
        const char* name;
        tk::Form** window;
    } windows[] = {
        {"Form1", &Form1}, {"Form4", &Form4}, {"Form13", &Form13}, {"Form15", &Form15}, {"AboutBox", &AboutBox}};
    for (const auto& row : windows) {
        if (name == QLatin1String(row.name))
            return *row.window;
    }
    return nullptr;
}

// The control of that name on a quiz window or on the About window.
QWidget* controlNamed(tk::Form* window, const QString& name)
{
    if (auto* about = dynamic_cast<TAboutBox*>(window))
        return name == QLatin1String("OKButton") ? about->OKButton : about->BitBtn1;
    auto* form = static_cast<TForm1*>(window);
    QWidget* const controls[] = {form->BitBtn1,      form->BitBtn2,      form->BitBtn3,
                                 form->RadioButton1, form->RadioButton2, form->RadioButton3};
    const char* const names[] = {"BitBtn1", "BitBtn2", "BitBtn3", "RadioButton1", "RadioButton2", "RadioButton3"};
    for (int i = 0; i < 6; ++i) {
        if (name == QLatin1String(names[i]))
            return controls[i];
    }
    return nullptr;
}

// Which option of a quiz window is checked, 1 to 3; 0 for none.
int checkedOption(tk::Form* window)
{
    auto* form = dynamic_cast<TForm1*>(window);
    if (!form)
        return 0;
    const tk::RadioButton* options[] = {form->RadioButton1, form->RadioButton2, form->RadioButton3};
    for (int i = 0; i < 3; ++i) {
        if (options[i]->isChecked())
            return i + 1;
    }
    return 0;
}

// The window on screen and active, as the program shows it, with nothing else of the quiz
// showing.
void showAlone(tk::Form* window)
{
    if (window == AboutBox) {
        static_cast<TForm1*>(Form1)->BitBtn2Click();
    } else if (window != Form1) {
        window->show();
        Form1->hide();
    }
    ProgramFixture::settle();
    QVERIFY(window->isVisible());
}

// A key as the desktop delivers it: to the window, which hands it to its focused control.
void sendKey(tk::Form* window, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, bool autoRepeat)
{
    QKeyEvent event(type, key, modifiers, QString(), autoRepeat);
    event.setTimestamp(g_time);
    QCoreApplication::sendEvent(window->windowHandle(), &event);
}

void tapKey(tk::Form* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    g_time += 150;
    sendKey(window, QEvent::KeyPress, key, modifiers, false);
    g_time += 80;
    sendKey(window, QEvent::KeyRelease, key, modifiers, false);
    ProgramFixture::settle();
}

bool isReadAsFocused(QWidget* control)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    return accessible && accessible->state().focused;
}

bool isReadAsChecked(QWidget* control)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    return accessible && accessible->state().checked;
}

} // namespace

void KeyboardTest::init()
{
    g_program = std::make_unique<ProgramFixture>();
    g_program->start();
}

void KeyboardTest::cleanup()
{
    g_program.reset();
}

void KeyboardTest::arrowMoves_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("chosenBefore"); // the option clicked first; 0 for none
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("checkedAfter");

    const int up = Qt::Key_Up, down = Qt::Key_Down, left = Qt::Key_Left, right = Qt::Key_Right;
    const int none = Qt::NoModifier;
    const struct
    {
        const char* name;
        int chosenBefore;
        const char* from;
        int key;
        int modifiers;
        const char* to;
        int checkedAfter;
    } questionRows[] = {
        // The side panel: "Выход" and "О программе" only, whichever way.
        {"Выход, Down", 0, "BitBtn1", down, none, "BitBtn2", 0},
        {"Выход, Right", 0, "BitBtn1", right, none, "BitBtn2", 0},
        {"Выход, Up wraps", 0, "BitBtn1", up, none, "BitBtn2", 0},
        {"Выход, Left wraps", 0, "BitBtn1", left, none, "BitBtn2", 0},
        {"О программе, Down wraps", 0, "BitBtn2", down, none, "BitBtn1", 0},
        {"О программе, Up", 0, "BitBtn2", up, none, "BitBtn1", 0},
        // The window's own controls: the three options and "Дальше".
        {"Дальше, Up chooses option 3", 0, "BitBtn3", up, none, "RadioButton3", 3},
        {"Дальше, Left chooses option 3", 0, "BitBtn3", left, none, "RadioButton3", 3},
        {"Дальше, Down wraps to option 1", 0, "BitBtn3", down, none, "RadioButton1", 1},
        {"Дальше, Right wraps to option 1", 0, "BitBtn3", right, none, "RadioButton1", 1},
        {"Дальше, Up moves the choice to option 3", 2, "BitBtn3", up, none, "RadioButton3", 3},
        {"option 1, Down", 1, "RadioButton1", down, none, "RadioButton2", 2},
        {"option 1, Up wraps to Дальше", 1, "RadioButton1", up, none, "BitBtn3", 1},
        {"option 2, Up", 2, "RadioButton2", up, none, "RadioButton1", 1},
        {"option 2, Right", 2, "RadioButton2", right, none, "RadioButton3", 3},
        {"option 3, Left", 3, "RadioButton3", left, none, "RadioButton2", 2},
        {"option 3, Down", 3, "RadioButton3", down, none, "BitBtn3", 3},
        // An arrow with Ctrl or Alt moves nothing.
        {"Дальше, Ctrl+Up", 0, "BitBtn3", up, Qt::ControlModifier, "BitBtn3", 0},
        {"option 2, Alt+Down", 2, "RadioButton2", down, Qt::AltModifier, "RadioButton2", 2},
    };
    // Question 1, a window that adds a text box of its own (question 3) and the last question.
    for (const char* window : {"Form1", "Form4", "Form13"}) {
        for (const auto& row : questionRows)
            QTest::addRow("%s: %s", window, row.name)
                << QString::fromLatin1(window) << row.chosenBefore << QString::fromLatin1(row.from) << row.key
                << row.modifiers << QString::fromLatin1(row.to) << row.checkedAfter;
    }

    // The results keep only the side panel; the About window has nothing beside either button.
    const struct
    {
        const char* name;
        const char* window;
        const char* from;
        int key;
        const char* to;
    } otherRows[] = {
        {"results: Выход, Down", "Form15", "BitBtn1", down, "BitBtn2"},
        {"results: Выход, Up wraps", "Form15", "BitBtn1", up, "BitBtn2"},
        {"results: О программе, Right wraps", "Form15", "BitBtn2", right, "BitBtn1"},
        {"about: link, Down stays", "AboutBox", "BitBtn1", down, "BitBtn1"},
        {"about: OK, Up stays", "AboutBox", "OKButton", up, "OKButton"},
    };
    for (const auto& row : otherRows)
        QTest::newRow(row.name) << QString::fromLatin1(row.window) << 0 << QString::fromLatin1(row.from) << row.key
                                << none << QString::fromLatin1(row.to) << 0;
}

void KeyboardTest::arrowMoves()
{
    QFETCH(QString, window);
    QFETCH(int, chosenBefore);
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, to);
    QFETCH(int, checkedAfter);

    tk::Form* form = windowNamed(window);
    QVERIFY(form);
    showAlone(form);
    if (chosenBefore) {
        auto* option =
            static_cast<tk::RadioButton*>(controlNamed(form, QStringLiteral("RadioButton%1").arg(chosenBefore)));
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
    }
    QWidget* start = controlNamed(form, from);
    QWidget* target = controlNamed(form, to);
    QVERIFY(start && target);
    start->setFocus(Qt::OtherFocusReason);
    QCOMPARE(form->focusWidget(), start);

    tapKey(form, key, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(form->focusWidget(), target);
    QCOMPARE(checkedOption(form), checkedAfter);
    // A screen reader is told of the move: the control it reads now has the focus, and an
    // option chosen by the arrow reads as checked.
    QVERIFY(isReadAsFocused(target));
    if (qobject_cast<tk::RadioButton*>(target))
        QVERIFY(isReadAsChecked(target));
    QVERIFY(form->isVisible());
    QVERIFY(!ProgramFixture::isProgramEnding());
    QCOMPARE(Score, 0);
}

void KeyboardTest::heldArrowMovesOnEveryRepeat()
{
    // Held, an arrow repeats as the desktop repeats it, and each repeat takes one step: from
    // "Дальше" to option 3, 2 and 1.
    auto* form = static_cast<TForm1*>(Form1);
    form->BitBtn3->setFocus(Qt::OtherFocusReason);
    g_time += 150;
    sendKey(form, QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier, false);
    ProgramFixture::settle();
    for (int repeat = 0; repeat < 2; ++repeat) {
        g_time += 33;
        sendKey(form, QEvent::KeyRelease, Qt::Key_Up, Qt::NoModifier, true);
        sendKey(form, QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier, true);
        ProgramFixture::settle();
    }
    g_time += 10;
    sendKey(form, QEvent::KeyRelease, Qt::Key_Up, Qt::NoModifier, false);
    ProgramFixture::settle();
    QCOMPARE(form->focusWidget(), form->RadioButton1);
    QCOMPARE(checkedOption(form), 1);
}

void KeyboardTest::keysAloneAnswerAQuestion_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("score");
    const int tab = Qt::Key_Tab, up = Qt::Key_Up, down = Qt::Key_Down, enter = Qt::Key_Return;
    // From "Выход", the first focus: Tab to "Дальше", an arrow onto an option, Tab back to
    // "Дальше" and Enter. "Ориген", option 1, is right.
    QTest::newRow("Down wraps to option 1, right") << QList<int>{tab, tab, down, tab, enter} << 1;
    QTest::newRow("Up three times to option 1, right") << QList<int>{tab, tab, up, up, up, tab, enter} << 1;
    QTest::newRow("Up to option 3, wrong") << QList<int>{tab, tab, up, tab, enter} << 0;
    QTest::newRow("Space on Дальше") << QList<int>{tab, tab, down, down, tab, int(Qt::Key_Space)} << 0;
}

void KeyboardTest::keysAloneAnswerAQuestion()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, score);
    auto* form = static_cast<TForm1*>(Form1);
    QCOMPARE(form->focusWidget(), form->BitBtn1);
    for (int key : keys.first(keys.size() - 1)) {
        QVERIFY(form->isVisible());
        tapKey(form, key);
    }
    // Without a choice the last key would open the message box and wait for it.
    QVERIFY(checkedOption(form) != 0);
    QCOMPARE(form->focusWidget(), form->BitBtn3);
    tapKey(form, keys.last());
    QVERIFY(!form->isVisible());
    QVERIFY(Form3->isVisible());
    QCOMPARE(Score, score);
    QCOMPARE(static_cast<TForm1*>(Form3)->Label7->text(), *ScoreText(score));
    QVERIFY(!ProgramFixture::isProgramEnding());
}

int main(int argc, char** argv)
{
    return runWidgetTest<KeyboardTest>(argc, argv);
}
