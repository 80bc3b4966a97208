// SPDX-License-Identifier: MIT
#include "PreparingTest.h"

#include "Expectations.h"
#include "ProgramFixture.h"
#include "WidgetTestMain.h"
#include "app/Unit2.h"
#include "quiz/Score.h"
#include "results/Unit15.h"
#include "toolkit/controls/AccessibleTexts.h"
#include "toolkit/controls/HeldWork.h"
#include "toolkit/platform/Display.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QFontMetrics>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

bool isFitHeld(const tk::Label* label)
{
    return tk::HeldWork::isHeld(label, tk::HeldWork::Kind::Fit);
}

bool hasNativeWindow(const QWidget* window)
{
    return window->testAttribute(Qt::WA_WState_Created);
}

// The text a button or option draws: what it gives its style to draw.
QString drawnCaption(const QAbstractButton* button)
{
    struct PushButton : QPushButton
    {
        using QPushButton::initStyleOption;
    };
    struct RadioButton : QRadioButton
    {
        using QRadioButton::initStyleOption;
    };
    QStyleOptionButton option;
    if (const auto* push = qobject_cast<const QPushButton*>(button))
        (push->*(&PushButton::initStyleOption))(&option);
    else if (const auto* radio = qobject_cast<const QRadioButton*>(button))
        (radio->*(&RadioButton::initStyleOption))(&option);
    return option.text;
}

// The buttons and options of a window with a caption of their own, and that caption.
QList<std::pair<QAbstractButton*, QString>> captionedButtons(tk::Form* window)
{
    QList<std::pair<QAbstractButton*, QString>> buttons;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        QString caption;
        if (auto* push = qobject_cast<tk::Button*>(button))
            caption = push->caption();
        else if (auto* option = qobject_cast<tk::RadioButton*>(button))
            caption = option->caption();
        if (!caption.isEmpty())
            buttons.push_back({button, caption});
    }
    return buttons;
}

QString accessibleName(QWidget* widget)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

QString accessibleDescription(QWidget* widget)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Description) : QString();
}

// A widget's accessible name and description as the program gave them.
struct GivenTexts
{
    QWidget* widget;
    QString name;
    QString description;
};

// The window and every control on it that the program gave a name or a description.
QList<GivenTexts> givenTexts(tk::Form* window)
{
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    QList<GivenTexts> given;
    for (QWidget* widget : widgets) {
        const QString name = tk::accessibleName(widget);
        const QString description = tk::accessibleDescription(widget);
        if (!name.isEmpty() || !description.isEmpty())
            given.push_back({widget, name, description});
    }
    return given;
}

// The window's accessible name as it was when its native window was made.
class NameAtNativeWindow : public QObject
{
public:
    explicit NameAtNativeWindow(QWidget* window) { window->installEventFilter(this); }

    bool seen = false;
    QString name;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WinIdChange && !seen) {
            seen = true;
            name = static_cast<QWidget*>(watched)->accessibleName();
        }
        return false;
    }
};

} // namespace

void PreparingTest::cleanup()
{
    endProgram();
    tk::setLogicalDpi(0);
}

void PreparingTest::choosingAnOptionPreparesOnlyTheNextWindow()
{
    restartProgram();
    auto* results = resultsForm();
    // Nothing is measured or made ahead at start-up.
    QVERIFY(isFitHeld(results->Label5));
    const std::vector<expectations::Question>& chain = expectations::chain();
    for (std::size_t i = 0; i < chain.size(); ++i) {
        TForm1* form = chain[i].form();
        TForm1* next = expectations::successor(i);
        QVERIFY2(!hasNativeWindow(next), qPrintable(next->caption()));
        chooseOption(form, 1);
        // Made ready, and nothing more: hidden, not active, its score line not written.
        QVERIFY(hasNativeWindow(next));
        QVERIFY(!next->isVisible());
        QCOMPARE(program().application().activeForm(), form);
        if (i + 1 < chain.size())
            QVERIFY(!hasNativeWindow(expectations::successor(i + 1)));
        if (next != results)
            QVERIFY(next->Label7->text().isEmpty());
        else
            QVERIFY(!isFitHeld(results->Label5));
        const QRect prepared = next->geometry();
        const int score = Score;

        QTest::mouseClick(form->BitBtn3, Qt::LeftButton);
        QVERIFY(next->isVisible());
        QCOMPARE(next->geometry(), prepared);
        QCOMPARE(Score, score + (chain[i].correct == 1 ? 1 : 0));
        QCOMPARE(program().application().activeForm(), next);
    }
    // The results window's caption was fitted while it was prepared; the verdict is the one
    // for the score reached when it was shown, not when it was prepared.
    QVERIFY(!isFitHeld(results->Label5));
    expectations::compareFitted(results->Label5, 96);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(Score, 6);
    QVERIFY(results->StaticText4->isVisible());
    QVERIFY(!results->StaticText3->isVisible());
}

void PreparingTest::labelsFitTheSameWhicheverWayTheyAreFirstSeen_data()
{
    QTest::addColumn<double>("dpi");
    QTest::addColumn<bool>("prepared");
    for (const double dpi : {96.0, 144.0}) {
        QTest::addRow("%g dpi, prepared, then shown", dpi) << dpi << true;
        QTest::addRow("%g dpi, shown at once", dpi) << dpi << false;
    }
}

void PreparingTest::labelsFitTheSameWhicheverWayTheyAreFirstSeen()
{
    QFETCH(double, dpi);
    QFETCH(bool, prepared);
    tk::setLogicalDpi(dpi);
    restartProgram();
    auto* results = resultsForm();
    auto* about = aboutBox();
    const QPoint resultsCorner = results->Label5->pos();
    const QPoint aboutCorner = about->ProductName->pos();
    for (tk::Form* window : {static_cast<tk::Form*>(results), static_cast<tk::Form*>(about)}) {
        if (prepared) {
            window->prepareToShow();
            QVERIFY(!window->isVisible());
            for (const tk::Label* label : window->findChildren<tk::Label*>()) {
                if (!label->autoSize())
                    continue;
                QVERIFY(!isFitHeld(label));
                expectations::compareFitted(label, dpi);
                if (QTest::currentTestFailed())
                    return;
            }
        }
        window->show();
        ProgramFixture::settle();
    }
    for (const tk::Label* label : {results->Label5, about->ProductName}) {
        QVERIFY(!isFitHeld(label));
        expectations::compareFitted(label, dpi);
        if (QTest::currentTestFailed())
            return;
    }
    // Fitting keeps the left and top edges.
    QCOMPARE(results->Label5->pos(), resultsCorner);
    QCOMPARE(about->ProductName->pos(), aboutCorner);
}

void PreparingTest::preparedWindowThatIsNeverShownStaysUntouched()
{
    TForm1* form = startQuiz();
    chooseOption(form, 2);
    QVERIFY(hasNativeWindow(formNamed("Form3")));
    // "Выход" instead of "Дальше": the prepared window is never shown, and goes with the
    // others when the program ends.
    QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
    QVERIFY(ProgramFixture::isProgramEnding());
    QVERIFY(!formNamed("Form3")->isVisible());
    QCOMPARE(Score, 0);
    QVERIFY(quizForm("Form3")->Label7->text().isEmpty());
    endProgram();
}

void PreparingTest::preparingAgainOrAfterShowingChangesNothing()
{
    TForm1* form = startQuiz();
    // Choosing again, or another option, prepares the same window once.
    chooseOption(form, 1);
    const WId native = formNamed("Form3")->winId();
    const QRect place = formNamed("Form3")->geometry();
    chooseOption(form, 3);
    chooseOption(form, 3);
    formNamed("Form3")->prepareToShow();
    QCOMPARE(formNamed("Form3")->winId(), native);
    QCOMPARE(formNamed("Form3")->geometry(), place);
    QVERIFY(!formNamed("Form3")->isVisible());

    // A window shown before keeps its place: preparing does not centre it again.
    const QPoint moved = form->pos() + QPoint(37, 23);
    form->move(moved);
    form->prepareToShow();
    QCOMPARE(form->pos(), moved);
    aboutBox()->show();
    aboutBox()->hide();
    aboutBox()->move(aboutBox()->pos() + QPoint(11, 13));
    const QPoint aboutPlace = aboutBox()->pos();
    aboutBox()->prepareToShow();
    aboutBox()->show();
    QCOMPARE(aboutBox()->pos(), aboutPlace);
}

void PreparingTest::labelOnScreenFitsAtOnce()
{
    restartProgram();
    auto* about = aboutBox();
    about->show();
    ProgramFixture::settle();
    tk::Label* title = about->ProductName;
    expectations::compareFitted(title, 96);
    if (QTest::currentTestFailed())
        return;
    const QString text = title->text();
    const QSize before = title->size();
    title->setText(text + text);
    QVERIFY(!isFitHeld(title));
    QVERIFY(title->size() != before);
    title->setText(text);
    QVERIFY(!isFitHeld(title));
    expectations::compareFitted(title, 96);
    if (QTest::currentTestFailed())
        return;

    // Hidden in a shown window, it fits at once too: its window can be reached.
    title->hide();
    title->setText(QStringLiteral("Т"));
    QVERIFY(!isFitHeld(title));
    QVERIFY(title->width() < before.width());
    title->setText(text);
    expectations::compareFitted(title, 96);
    if (QTest::currentTestFailed())
        return;
    title->show();
    expectations::compareFitted(title, 96);
    if (QTest::currentTestFailed())
        return;
}

void PreparingTest::autoSizeTurnedOnAgainWrapsAtTheFittedWidth()
{
    restartProgram();
    StandInForm window;
    auto* label = new tk::Label(&window, 10, 10, 300, 40);
    label->setWordWrap(true);
    label->setText(QStringLiteral("Вы набрали:"));
    label->setAutoSize(true);
    QVERIFY(isFitHeld(label));
    QCOMPARE(label->wrapWidth(), 300);
    // The width it is turned on at is the width it has once fitted, as if it had been
    // measured at once.
    label->setAutoSize(true);
    const int wrap = label->wrapWidth();
    QVERIFY(wrap < 300);
    window.show();
    ProgramFixture::settle();
    QCOMPARE(label->width(), wrap);
}

void PreparingTest::captionsWaitForTheirWindow_data()
{
    QTest::addColumn<bool>("prepared");
    QTest::newRow("prepared") << true;
    QTest::newRow("shown") << false;
}

void PreparingTest::captionsWaitForTheirWindow()
{
    QFETCH(bool, prepared);
    restartProgram();
    for (tk::Form* window : {formNamed("Form3"), formNamed("AboutBox"), formNamed("Form15")}) {
        const auto buttons = captionedButtons(window);
        QVERIFY2(buttons.size() >= 2, qPrintable(window->caption()));
        // Hidden and never prepared: nothing reaches the buttons yet, and Qt is given nothing.
        for (const auto& [button, caption] : buttons)
            QVERIFY2(button->text().isEmpty(), qPrintable(caption));
        if (prepared)
            window->prepareToShow();
        else
            window->show();
        // From now on Qt draws, and screen readers read, every caption as it was given; a
        // caption with outer spaces is drawn with them and read without them.
        for (const auto& [button, caption] : buttons) {
            QCOMPARE(button->text(), caption.trimmed());
            QCOMPARE(drawnCaption(button), caption);
            QCOMPARE(accessibleName(button), QString(caption).remove(u'&').trimmed());
        }
        window->hide();
    }
}

void PreparingTest::defaultOutlineWaitsForItsWindow_data()
{
    QTest::addColumn<bool>("prepared");
    QTest::newRow("prepared") << true;
    QTest::newRow("shown") << false;
}

void PreparingTest::defaultOutlineWaitsForItsWindow()
{
    QFETCH(bool, prepared);
    restartProgram();
    auto* about = aboutBox();
    // Built hidden: Qt is told of no outline, so it tells assistive technology of none.
    QVERIFY(!about->OKButton->isDefault());
    QVERIFY(tk::HeldWork::isHeld(about, tk::HeldWork::Kind::Outline));
    if (prepared)
        about->prepareToShow();
    else
        about->show();
    QVERIFY(about->OKButton->isDefault());
    QVERIFY(!about->BitBtn1->isDefault());
    QVERIFY(!tk::HeldWork::isHeld(about, tk::HeldWork::Kind::Outline));
    about->hide();
}

void PreparingTest::captionIsGivenAtOnceWhereTheWindowCanBeReached()
{
    TForm1* form = startQuiz();
    auto* later = quizForm("Form4");
    // Changed twice before its window is reached: the last caption is the one given.
    later->BitBtn3->setCaption(QStringLiteral("Вперёд"));
    later->BitBtn3->setCaption(QStringLiteral(" Дальше!"));
    QCOMPARE(later->BitBtn3->caption(), QStringLiteral(" Дальше!"));
    QVERIFY(later->BitBtn3->text().isEmpty());
    later->show();
    QCOMPARE(drawnCaption(later->BitBtn3), QStringLiteral(" Дальше!"));
    QCOMPARE(accessibleName(later->BitBtn3), QStringLiteral("Дальше!"));
    later->hide();

    struct Row
    {
        const char* what;
        tk::Form* window;
        tk::RadioButton* option;
        tk::Button* button;
    };
    formNamed("Form3")->prepareToShow();
    auto* prepared = quizForm("Form3");
    const Row rows[] = {
        {"shown", form, form->RadioButton2, form->BitBtn1},
        {"prepared", prepared, prepared->RadioButton2, prepared->BitBtn1},
        // Shown once and hidden again: its native window stays.
        {"shown, then hidden", later, later->RadioButton2, later->BitBtn1},
    };
    for (const Row& row : rows) {
        for (const QString& caption : {QStringLiteral("Первый"), QStringLiteral("Второй "), QStringLiteral("Третий")}) {
            row.option->setCaption(caption);
            row.button->setCaption(caption);
            QVERIFY2(drawnCaption(row.option) == caption, row.what);
            QVERIFY2(drawnCaption(row.button) == caption, row.what);
            QCOMPARE(row.option->caption(), caption);
            QCOMPARE(accessibleName(row.button), caption.trimmed());
        }
    }
}

void PreparingTest::captionOfAWindowThatHoldsNothingIsGivenAtOnce()
{
    restartProgram();
    QWidget window;
    window.resize(200, 100);
    auto* button = new tk::Button(&window, 10, 10, 80, 25);
    auto* option = new tk::RadioButton(&window, 10, 50, 80, 25);
    button->setCaption(QStringLiteral("OK"));
    option->setCaption(QStringLiteral("Да"));
    QCOMPARE(button->text(), QStringLiteral("OK"));
    QCOMPARE(option->text(), QStringLiteral("Да"));
    window.show();
    QCOMPARE(button->text(), QStringLiteral("OK"));
    QCOMPARE(option->text(), QStringLiteral("Да"));
}

void PreparingTest::accessibleTextsWaitForTheirWindow_data()
{
    QTest::addColumn<bool>("prepared");
    QTest::newRow("prepared") << true;
    QTest::newRow("shown") << false;
}

void PreparingTest::accessibleTextsWaitForTheirWindow()
{
    QFETCH(bool, prepared);
    restartProgram();
    auto* question = quizForm("Form3");
    auto* results = resultsForm();
    auto* about = aboutBox();
    // Some of what each window is given, as the toolkit reads it while it waits.
    QCOMPARE(tk::accessibleDescription(question->BitBtn1), QStringLiteral("Закрыть программу"));
    QCOMPARE(tk::accessibleName(question->Image1), QStringLiteral("Свиток «Тиверон»"));
    QCOMPARE(tk::accessibleName(results), QStringLiteral("Тиверон, итоги"));
    QCOMPARE(tk::accessibleDescription(results->Label4), QStringLiteral("Набрано баллов"));
    QVERIFY(tk::accessibleDescription(about->BitBtn1).startsWith(QStringLiteral("Открыть ")));

    for (tk::Form* window :
         {static_cast<tk::Form*>(question), static_cast<tk::Form*>(results), static_cast<tk::Form*>(about)}) {
        const QList<GivenTexts> given = givenTexts(window);
        QVERIFY2(given.size() >= 3, qPrintable(window->caption()));
        // Hidden and never prepared: Qt is given nothing yet.
        for (const GivenTexts& texts : given) {
            QVERIFY2(texts.widget->accessibleName().isEmpty(), qPrintable(texts.name));
            QVERIFY2(texts.widget->accessibleDescription().isEmpty(), qPrintable(texts.description));
        }
        const QString windowName = tk::accessibleName(window);
        const NameAtNativeWindow nameAtNativeWindow(window);
        if (prepared)
            window->prepareToShow();
        else
            window->show();
        // The window's own name is there when its native window is made. (A question window
        // is named by its place among the questions only as it is shown.)
        QVERIFY(nameAtNativeWindow.seen);
        QCOMPARE(nameAtNativeWindow.name, windowName);
        // From now on Qt has, and screen readers read, every text as it was given.
        for (const GivenTexts& texts : given) {
            QCOMPARE(texts.widget->accessibleName(), texts.name);
            QCOMPARE(texts.widget->accessibleDescription(), texts.description);
            if (!texts.name.isEmpty())
                QCOMPARE(accessibleName(texts.widget), texts.name);
            if (!texts.description.isEmpty())
                QCOMPARE(accessibleDescription(texts.widget), texts.description);
        }
        window->hide();
    }
}

void PreparingTest::accessibleTextIsGivenAtOnceWhereTheWindowCanBeReached()
{
    TForm1* form = startQuiz();
    formNamed("Form3")->prepareToShow();
    auto* prepared = quizForm("Form3");
    auto* later = quizForm("Form4");
    later->show();
    later->hide();
    QWidget plain;
    auto* onPlain = new tk::PictureBox(&plain, 0, 0, 10, 10);
    struct Row
    {
        const char* what;
        QWidget* window;
        QWidget* control;
    };
    const Row rows[] = {
        {"shown", form, form->Image1},
        {"prepared", prepared, prepared->Image1},
        // Shown once and hidden again: its native window stays.
        {"shown, then hidden", later, later->Image1},
        // Not one of the program's windows: nothing keeps its texts.
        {"plain window", &plain, onPlain},
    };
    for (const Row& row : rows) {
        for (QWidget* widget : {row.window, row.control}) {
            for (const QString& text : {QStringLiteral("Первый"), QStringLiteral("Второй")}) {
                tk::setAccessibleName(widget, text);
                tk::setAccessibleDescription(widget, text + QStringLiteral(", подробно"));
                QVERIFY2(widget->accessibleName() == text, row.what);
                QVERIFY2(widget->accessibleDescription() == text + QStringLiteral(", подробно"), row.what);
                QCOMPARE(tk::accessibleName(widget), text);
            }
        }
    }
}

void PreparingTest::lastAccessibleTextGivenIsTheOneRead()
{
    restartProgram();
    auto* waiting = quizForm("Form4");
    tk::setAccessibleName(waiting, QStringLiteral("Первое имя"));
    tk::setAccessibleName(waiting, QStringLiteral("Второе имя"));
    tk::setAccessibleDescription(waiting->BitBtn3, QStringLiteral("Вперёд"));
    QCOMPARE(tk::accessibleName(waiting), QStringLiteral("Второе имя"));
    QCOMPARE(tk::accessibleDescription(waiting->BitBtn3), QStringLiteral("Вперёд"));
    QVERIFY(waiting->accessibleName().isEmpty());
    QVERIFY(waiting->BitBtn3->accessibleDescription().isEmpty());
    waiting->prepareToShow();
    QCOMPARE(waiting->accessibleName(), QStringLiteral("Второе имя"));
    QCOMPARE(waiting->BitBtn3->accessibleDescription(), QStringLiteral("Вперёд"));

    // A window whose native window was made without preparing it still keeps what waited; a
    // text given now is given at once, and what waited before must not replace it later.
    auto* made = quizForm("Form5");
    QCOMPARE(tk::accessibleDescription(made->BitBtn1), QStringLiteral("Закрыть программу"));
    made->winId();
    tk::setAccessibleDescription(made->BitBtn1, QStringLiteral("Выйти"));
    QCOMPARE(made->BitBtn1->accessibleDescription(), QStringLiteral("Выйти"));
    made->show();
    QCOMPARE(made->BitBtn1->accessibleDescription(), QStringLiteral("Выйти"));
    QCOMPARE(accessibleDescription(made->BitBtn1), QStringLiteral("Выйти"));
    // What waited for the other controls reached them.
    QCOMPARE(made->BitBtn2->accessibleDescription(), QStringLiteral("Открыть окно «О программе»"));
}

void PreparingTest::controlDeletedWhileItsTextsWaitIsPassedOver()
{
    restartProgram();
    auto* waiting = quizForm("Form6");
    delete waiting->Image1;
    waiting->Image1 = nullptr;
    auto* gone = new tk::PictureBox(waiting, 0, 0, 10, 10);
    tk::setAccessibleName(gone, QStringLiteral("Удалённая"));
    tk::setAccessibleDescription(gone, QStringLiteral("Удалённая картинка"));
    delete gone;
    // A new control, perhaps where the deleted one was, has nothing of what it was given.
    auto* fresh = new tk::PictureBox(waiting, 0, 0, 10, 10);
    QVERIFY(tk::accessibleName(fresh).isEmpty());
    waiting->prepareToShow();
    waiting->show();
    QVERIFY(fresh->accessibleName().isEmpty());
    QVERIFY(fresh->accessibleDescription().isEmpty());
    QCOMPARE(waiting->BitBtn1->accessibleDescription(), QStringLiteral("Закрыть программу"));
}

int main(int argc, char** argv)
{
    return runWidgetTest<PreparingTest>(argc, argv);
}

namespace {

// One text given twice to a control of a window nobody can reach yet: once through the
// toolkit, once through Qt's own setter, in either order.
enum class Setter { Caption, AccessibleName, AccessibleDescription, WindowTitle };

// The control of question window `window` the row is about, or the About window. (A question
// window names itself, and describes its options, as it is shown.)
QWidget* plantedOn(TForm1* window, const QString& control)
{
    return control == QLatin1String("AboutBox") ? formNamed(control) : childNamed(window, control);
}

void setThroughToolkit(QWidget* widget, Setter setter, const QString& text)
{
    switch (setter) {
    case Setter::Caption:
        if (auto* button = qobject_cast<tk::Button*>(widget))
            button->setCaption(text);
        else if (auto* option = qobject_cast<tk::RadioButton*>(widget))
            option->setCaption(text);
        break;
    case Setter::AccessibleName:
        tk::setAccessibleName(widget, text);
        break;
    case Setter::AccessibleDescription:
        tk::setAccessibleDescription(widget, text);
        break;
    case Setter::WindowTitle:
        static_cast<tk::Form*>(widget)->setCaption(text);
        break;
    }
}

void setThroughQt(QWidget* widget, Setter setter, const QString& text)
{
    switch (setter) {
    case Setter::Caption:
        static_cast<QAbstractButton*>(widget)->setText(text);
        break;
    case Setter::AccessibleName:
        widget->setAccessibleName(text);
        break;
    case Setter::AccessibleDescription:
        widget->setAccessibleDescription(text);
        break;
    case Setter::WindowTitle:
        widget->setWindowTitle(text);
        break;
    }
}

// What a screen reader reads for the row's text.
QString readBack(QWidget* widget, Setter setter)
{
    return setter == Setter::AccessibleDescription ? accessibleDescription(widget) : accessibleName(widget);
}

} // namespace

void PreparingTest::whateverIsSetLastWins_data()
{
    QTest::addColumn<int>("setter");
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("qtLast");
    QTest::addColumn<bool>("prepared");
    struct Row
    {
        const char* name;
        Setter setter;
        const char* control;
    };
    const Row rows[] = {
        {"caption of a button", Setter::Caption, "BitBtn2"},
        {"caption of an option", Setter::Caption, "RadioButton1"},
        {"name of a button", Setter::AccessibleName, "BitBtn2"},
        {"name of an option", Setter::AccessibleName, "RadioButton1"},
        {"name of a picture", Setter::AccessibleName, "Image1"},
        {"name of a window", Setter::AccessibleName, "AboutBox"},
        {"description of a button", Setter::AccessibleDescription, "BitBtn2"},
        {"description of a picture", Setter::AccessibleDescription, "Image1"},
        {"description of a window", Setter::AccessibleDescription, "AboutBox"},
        {"title of a window", Setter::WindowTitle, "AboutBox"},
    };
    for (const Row& row : rows) {
        for (const bool qtLast : {true, false}) {
            for (const bool prepared : {true, false}) {
                QTest::addRow("%s, %s last, %s", row.name, qtLast ? "Qt" : "toolkit", prepared ? "prepared" : "shown")
                    << int(row.setter) << QString::fromLatin1(row.control) << qtLast << prepared;
            }
        }
    }
}

void PreparingTest::whateverIsSetLastWins()
{
    QFETCH(int, setter);
    QFETCH(QString, control);
    QFETCH(bool, qtLast);
    QFETCH(bool, prepared);
    const auto how = Setter(setter);
    restartProgram();
    // Question 4 gets both texts while nobody can reach it; question 5, the twin it is drawn
    // against, gets only the one that must win, once it is on the screen.
    auto* planted = quizForm("Form4");
    auto* twin = quizForm("Form5");
    QWidget* widget = plantedOn(planted, control);
    const QString first = QStringLiteral("Первое");
    const QString last = QStringLiteral("Последнее");
    if (qtLast) {
        setThroughToolkit(widget, how, first);
        setThroughQt(widget, how, last);
    } else {
        setThroughQt(widget, how, first);
        setThroughToolkit(widget, how, last);
    }
    auto* window = static_cast<tk::Form*>(widget->window());
    if (prepared)
        window->prepareToShow();
    window->show();
    ProgramFixture::settle();

    QCOMPARE(readBack(widget, how), last);
    if (how == Setter::WindowTitle) {
        QCOMPARE(window->windowTitle(), last);
        return;
    }
    if (how != Setter::Caption)
        return;
    auto* button = static_cast<QAbstractButton*>(widget);
    QCOMPARE(drawnCaption(button), last);
    // Drawn like the same control of another window given the winning text on the screen.
    planted->hide();
    twin->show();
    auto* twinButton = static_cast<QAbstractButton*>(plantedOn(twin, control));
    twinButton->setText(last);
    ProgramFixture::settle();
    twin->hide();
    planted->show();
    ProgramFixture::settle();
    QCOMPARE(button->grab().toImage(), twinButton->grab().toImage());
}
