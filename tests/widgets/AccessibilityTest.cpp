// SPDX-License-Identifier: MIT
#include "AccessibilityTest.h"

#include "ProgramFixture.h"
#include "WidgetTestMain.h"
#include "app/Unit2.h"
#include "quiz/Score.h"
#include "quiz/SiteAddress.h"
#include "quiz/Title.h"
#include "quiz/Unit1.h"
#include "results/Unit15.h"
#include "toolkit/windows/MessageBox.h"

#include <QAccessible>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <memory>

namespace {

// The defaults stand for a widget without an accessible interface: it then fails on a wrong role
// or an empty name, not by a null pointer.
struct Heard
{
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    QString description;
};

Heard heard(QWidget* widget)
{
    // Qt keeps and owns the interface, so it must not be deleted here.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    if (!accessible)
        return {};
    return {accessible->role(), accessible->text(QAccessible::Name), accessible->text(QAccessible::Description)};
}

// A row points at widgets of the running program, so a table has to be built after
// restartProgram() and used within the same test.
struct Expected
{
    const char* what;
    QWidget* widget;
    QAccessible::Role role;
    QString name;
    QString description = {};  // compared where given
    bool mustDescribe = false; // some description, where none is given
};

// With no description given and mustDescribe left false, the description goes unchecked. A failed
// check returns only from this function, so the loop of the caller still goes on to the next row.
void compareHeard(const Expected& row)
{
    const Heard got = heard(row.widget);
    QVERIFY2(got.role == row.role, row.what);
    QCOMPARE(got.name, row.name);
    if (!row.description.isEmpty())
        QCOMPARE(got.description, row.description);
    else if (row.mustDescribe)
        QVERIFY2(!got.description.isEmpty(), row.what);
}

// Everything on a window that a user sees and a screen reader should name.
QList<QWidget*> shownControls(QWidget* window)
{
    QList<QWidget*> controls;
    for (QWidget* child : window->findChildren<QWidget*>()) {
        // Asks whether the child would be seen with the window shown, so the answer does not
        // depend on the window being open at the moment.
        if (!child->isVisibleTo(window))
            continue;
        // A text control counts only if it holds more than spaces, so blank filler texts need no
        // name. Options, buttons and pictures count whatever their text is.
        const auto* text = dynamic_cast<tk::TextControl*>(child);
        if ((text && !text->text().trimmed().isEmpty()) || dynamic_cast<tk::RadioButton*>(child) ||
            dynamic_cast<tk::Button*>(child) || dynamic_cast<tk::PictureBox*>(child))
            controls << child;
    }
    return controls;
}

} // namespace

void AccessibilityTest::cleanup()
{
    endProgram();
}

void AccessibilityTest::applicationIsNamedByTheTitle()
{
    restartProgram();
    // The application object has an interface of its own, apart from those of its windows.
    QAccessibleInterface* application = QAccessible::queryAccessibleInterface(qApp);
    QVERIFY(application);
    QCOMPARE(application->role(), QAccessible::Application);
    QCOMPARE(application->text(QAccessible::Name), QStringLiteral("Тиверон"));
    // The captions stay as they are: the title is not added to them.
    QCOMPARE(quizForm()->windowTitle(), QStringLiteral("  Тиверон   ") + QLatin1String(SiteAddress));
    QCOMPARE(aboutBox()->windowTitle(), QStringLiteral("О программе"));
}

void AccessibilityTest::firstQuestionReadsItsControls()
{
    restartProgram();
    auto* form = quizForm();
    // Names are expected without the outer spaces that the text on screen may have.
    const QString question = form->StaticText1->text().trimmed();
    // Confirms that question 1 is showing before its answers are compared; it also rules out an
    // empty text that would match an empty name.
    QVERIFY(question.startsWith(QStringLiteral("1. Этот богослов")));

    const Expected table[] = {
        {"window", form, QAccessible::Window, QStringLiteral("Тиверон, вопрос 1 из 12")},
        {"banner", form->Image1, QAccessible::Graphic, QStringLiteral("Свиток «Тиверон»"), {}, true},
        {"exit", form->BitBtn1, QAccessible::Button, QStringLiteral("Выход"), QStringLiteral("Закрыть программу")},
        {"about", form->BitBtn2, QAccessible::Button, QStringLiteral("О программе"), {}, true},
        {"question", form->StaticText1, QAccessible::StaticText, question},
        {"option 1", form->RadioButton1, QAccessible::RadioButton, QStringLiteral("Ориген"), QStringLiteral("1 из 3")},
        {"option 2", form->RadioButton2, QAccessible::RadioButton, QStringLiteral("Августин"),
         QStringLiteral("2 из 3")},
        {"option 3", form->RadioButton3, QAccessible::RadioButton, QStringLiteral("Климент"), QStringLiteral("3 из 3")},
        {"score", form->Label7, QAccessible::StaticText, QStringLiteral("0 баллов"), QStringLiteral("Набрано баллов")},
        // Tab passes the options by until one is chosen: "Дальше" tells how to reach them.
        {"next", form->BitBtn3, QAccessible::Button, QStringLiteral("Дальше"),
         QStringLiteral("Ответить и перейти к следующему окну. Стрелки вверх и вниз выбирают ответ")},
    };
    for (const Expected& row : table)
        compareHeard(row);
    // The question text itself is not described again by the box that shows it.
    QVERIFY(heard(form->StaticText1).description != question);
}

// Each row leads to a different verdict and picture. Only the start of the verdict is given, and
// only that much is compared.
void AccessibilityTest::resultsReadTheirControls_data()
{
    QTest::addColumn<int>("score");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("verdictStart");
    QTest::addColumn<QString>("picture");
    QTest::newRow("12") << 12 << QStringLiteral("12 баллов") << QStringLiteral("Поздравляем! Вы набрали максимальное")
                        << QStringLiteral("Священник с книгой");
    QTest::newRow("9") << 9 << QStringLiteral("9 баллов") << QStringLiteral("Поздравляем! Вы неплохо знаете")
                       << QStringLiteral("Выпускник");
    QTest::newRow("3") << 3 << QStringLiteral("3 балла") << QStringLiteral("К сожалению")
                       << QStringLiteral("Школьница у доски");
}

void AccessibilityTest::resultsReadTheirControls()
{
    QFETCH(int, score);
    QFETCH(QString, line);
    QFETCH(QString, verdictStart);
    QFETCH(QString, picture);
    restartProgram();
    // Set after the restart and before the window is shown, so that the results appear for this
    // score without twelve questions being answered.
    Score = score;
    resultsForm()->show();
    quizForm()->hide();
    ProgramFixture::settle();
    auto* form = resultsForm();

    // Which of the three verdicts and three pictures is visible depends on the score, so they are
    // looked up among the shown controls.
    QWidget* verdict = nullptr;
    QWidget* image = nullptr;
    for (QWidget* control : shownControls(form)) {
        if (control == form->StaticText2 || control == form->StaticText3 || control == form->StaticText4)
            verdict = control;
        if (control == form->Image2 || control == form->Image3 || control == form->Image4)
            image = control;
    }
    // Both pointers are used below, so a verdict or picture that is not found has to end the test
    // here.
    QVERIFY(verdict && image);
    QCOMPARE(heard(verdict).role, QAccessible::StaticText);
    QVERIFY(heard(verdict).name.startsWith(verdictStart));

    const Expected table[] = {
        {"window", form, QAccessible::Window, QStringLiteral("Тиверон, итоги")},
        {"banner", form->Image1, QAccessible::Graphic, QStringLiteral("Свиток «Тиверон»"), {}, true},
        {"exit", form->BitBtn1, QAccessible::Button, QStringLiteral("Выход")},
        {"about", form->BitBtn2, QAccessible::Button, QStringLiteral("О программе")},
        {"score caption", form->Label5, QAccessible::StaticText, QStringLiteral("Вы набрали:")},
        {"score", form->Label4, QAccessible::StaticText, line, QStringLiteral("Набрано баллов")},
        {"picture", image, QAccessible::Graphic, picture, {}, true},
    };
    for (const Expected& row : table)
        compareHeard(row);
}

void AccessibilityTest::everyWindowNamesWhatItShows()
{
    restartProgram();
    // Gathers the names of all windows: each must be new, so that no two windows sound the same.
    QSet<QString> windowNames;
    for (tk::Form* form : program().application().forms()) {
        // The names are read from shown windows, because until then a question window goes by its
        // caption and not by its number.
        form->show();
        ProgramFixture::settle();
        const QString windowName = heard(form).name;
        QVERIFY2(!windowName.isEmpty(), qPrintable(form->caption()));
        QVERIFY2(!windowNames.contains(windowName), qPrintable(windowName));
        windowNames << windowName;

        for (QWidget* control : shownControls(form)) {
            const Heard got = heard(control);
            // A control without a name cannot be reported by it, so the message gives its window
            // and class instead.
            QVERIFY2(!got.name.trimmed().isEmpty(),
                     qPrintable(windowName + QStringLiteral(": ") + control->metaObject()->className()));
            // Client is the role Qt gives to a plain widget; it would tell the listener nothing
            // about the kind of control.
            QVERIFY(got.role != QAccessible::Client);
        }

        // A question window is read with the question it shows as a text, whose own number is
        // the one in the window's name, and then its answers; each option is read with its
        // place among the three, and not with the question again.
        auto* question = dynamic_cast<TForm1*>(form);
        // Forms of another class, and forms whose options are not visible, have no question to
        // read and are done here.
        if (!question || !question->RadioButton1->isVisibleTo(form))
            continue;
        const QString reading = heard(form).description;
        // For a reading that starts with "1. Этот богослов" the captured number is 1, and the
        // window's name must then hold "вопрос 1 из 12". This ties the name to the question that
        // is really on the window.
        const auto number = QRegularExpression(QStringLiteral("^(\\d+)\\.")).match(reading);
        QVERIFY2(number.hasMatch(), qPrintable(windowName));
        QVERIFY2(windowName.contains(QStringLiteral("вопрос %1 из 12").arg(number.captured(1))),
                 qPrintable(windowName));
        QString text;
        // The question's control is found by its content: it is the static text whose name opens
        // the window's description. The space added after the name keeps a text that ends in the
        // middle of a word from matching.
        for (QWidget* control : shownControls(form)) {
            if (dynamic_cast<tk::StaticText*>(control) && reading.startsWith(heard(control).name + QLatin1Char(' ')))
                text = heard(control).name;
        }
        QVERIFY2(!text.isEmpty(), qPrintable(windowName));
        tk::RadioButton* const options[] = {question->RadioButton1, question->RadioButton2, question->RadioButton3};
        QStringList answers;
        for (tk::RadioButton* option : options)
            answers << option->text().trimmed();
        // The order is the question, the introducing words, the three answers parted by commas,
        // and a full stop. More may follow, so only the start is compared.
        QVERIFY2(reading.startsWith(text + QStringLiteral(" Варианты ответа: ") + answers.join(QStringLiteral(", ")) +
                                    QStringLiteral(". ")),
                 qPrintable(reading));
        // Places count from 1 and the array from 0, so the first option is read as "1 из 3".
        for (int place = 1; place <= 3; ++place)
            QCOMPARE(heard(options[place - 1]).description, QStringLiteral("%1 из 3").arg(place));
        form->hide();
    }
    // The 14 are the twelve question windows, the results and the About window.
    QCOMPARE(windowNames.size(), 14);
}

// Windows and controls are named by their captions and texts, without the spaces around them.
void AccessibilityTest::namesLeaveOuterSpacesOut()
{
    restartProgram();
    auto* about = aboutBox();
    // Screen readers reach a window once it is prepared for showing or shown; the options of
    // a window are read as the user is about to see them.
    for (tk::Form* window : {formNamed("AboutBox"), formNamed("Form10"), formNamed("Form12")})
        window->prepareToShow();
    // Form3 is left out of the loop above on purpose for its row here, which expects the caption.
    // Spaces inside a text stay: the terms keep the two before "as is", and that caption keeps its
    // five before the address.
    const Expected table[] = {
        {"About window", about, QAccessible::Dialog, QStringLiteral("О программе")},
        // A question window has its place among the questions as its name once shown; until
        // then its caption names it.
        {"question 2, not shown", formNamed("Form3"), QAccessible::Window,
         Title + QStringLiteral("     ") + QLatin1String(SiteAddress)},
        {"site button", about->BitBtn1, QAccessible::Button, QStringLiteral("Перейти на сайт ORVANTEL")},
        {"OK", about->OKButton, QAccessible::Button, QStringLiteral("OK")},
        {"product name", about->ProductName, QAccessible::StaticText, Title},
        {"terms", about->StaticText1, QAccessible::StaticText,
         QStringLiteral("Эта программа распространяется по принципу  \"as is\" (\"как есть\").")},
        {"option of question 9", quizForm("Form10")->RadioButton2, QAccessible::RadioButton, QStringLiteral("Антоний")},
        {"option of question 11", quizForm("Form12")->RadioButton1, QAccessible::RadioButton,
         QStringLiteral("Релятивизм")},
    };
    for (const Expected& row : table)
        compareHeard(row);
}

// The names the program gives its windows and controls for finding them are its own: a
// screen reader hears none of them, not even for a panel that has no text to be heard.
void AccessibilityTest::objectNamesAreNeverHeard()
{
    restartProgram();
    // Each form is shown before it is read, so what is filled in on showing is checked as well.
    for (tk::Form* form : program().application().forms()) {
        form->show();
        ProgramFixture::settle();
        QList<QWidget*> widgets = form->findChildren<QWidget*>();
        // findChildren() gives only what is inside the form, so the form itself is added.
        widgets.prepend(form);
        for (QWidget* widget : widgets) {
            // Every string contains the empty string, so a widget without an object name would
            // fail both checks below.
            if (widget->objectName().isEmpty())
                continue;
            const Heard got = heard(widget);
            // Kept in a variable so that the bytes behind constData() still exist when a failure
            // message is printed.
            const QByteArray where = (form->objectName() + QLatin1Char(' ') + widget->objectName()).toUtf8();
            QVERIFY2(!got.name.contains(widget->objectName()), where.constData());
            QVERIFY2(!got.description.contains(widget->objectName()), where.constData());
        }
        form->hide();
    }
}

int main(int argc, char** argv)
{
    return runWidgetTest<AccessibilityTest>(argc, argv);
}

void AccessibilityTest::messageBoxIsAnAlertWhoseTextIsItsMessage()
{
    restartProgram();
    // A reader reads an alert's text with its title, however few words the message has; the
    // message is not told a second time as a description.
    const QString message = QStringLiteral("Сделай выбор!");
    tk::MessageBox box(quizForm(), message);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&box);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::AlertMessage);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Information"));
    QCOMPARE(accessible->text(QAccessible::Description), QString());
    QAccessibleTextInterface* text = accessible->textInterface();
    QVERIFY(text);
    QCOMPARE(text->text(0, text->characterCount()), message);
}
