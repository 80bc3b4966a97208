// SPDX-License-Identifier: MIT
#include "WindowSummaryTest.h"

#include "Expectations.h"
#include "ProgramFixture.h"
#include "WidgetTestMain.h"
#include "app/Unit2.h"
#include "quiz/Forms.h"
#include "quiz/Score.h"
#include "quiz/Unit1.h"
#include "toolkit/controls/AccessibleTexts.h"
#include "toolkit/controls/Label.h"

#include <QAccessible>
#include <QTest>

#include <memory>

namespace {

std::unique_ptr<ProgramFixture> g_program;
// Said after the score: how the answers are reached from "Выход", where the focus starts.
const QString AnswerHint = QStringLiteral("Чтобы выбрать ответ, нажмите Tab два раза, затем стрелку.");

void startProgram()
{
    // The old program is gone before the new one is built; a plain assignment would build the new
    // one while the old still stood.
    g_program.reset();
    g_program = std::make_unique<ProgramFixture>();
    g_program->start();
}

QString readAs(QWidget* widget, QAccessible::Text text)
{
    // Qt keeps and owns the interface, so it is not deleted here. A widget without one reads as an
    // empty string.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(text) : QString();
}

// The question text a window shows: the widest text of its text panel that holds any.
QString shownQuestion(TForm1* form)
{
    QString question;
    for (auto* text : form->Panel2->findChildren<tk::TextControl*>()) {
        // Length is counted in characters, before trimming; the first of equally long texts stays,
        // and an empty one is never taken.
        if (text->isVisibleTo(form) && text->text().size() > question.size())
            question = text->text();
    }
    return question.trimmed();
}

} // namespace

void WindowSummaryTest::cleanup()
{
    // Qt Test calls this after each test function and each data row, also after a failed check, so
    // no program is carried into the next.
    g_program.reset();
}

void WindowSummaryTest::everyQuestionIsReadWithTheScoreSoFar()
{
    startProgram();
    const QList<bool> right{true, false, true, true, false, false, true, false, true, true, false, true};
    int score = 0;
    for (std::size_t i = 0; i < expectations::chain().size(); ++i) {
        const expectations::Question& row = expectations::chain()[i];
        TForm1* form = row.form();
        QVERIFY2(form->isVisible(), qPrintable(row.name));
        const QString question = shownQuestion(form);
        QVERIFY2(question.startsWith(row.opening.trimmed()), qPrintable(row.name));
        QCOMPARE(readAs(form, QAccessible::Name), QStringLiteral("Тиверон, вопрос %1 из 12").arg(i + 1));
        QStringList answers;
        for (const QString& option : row.options)
            answers << option.trimmed();
        QCOMPARE(readAs(form, QAccessible::Description), question + QStringLiteral(" Варианты ответа: ") +
                                                             answers.join(QStringLiteral(", ")) + QStringLiteral(". ") +
                                                             *ScoreText(score) + QStringLiteral(". ") + AnswerHint);

        const int chosen = right[int(i)] ? row.correct : row.correct % 3 + 1;
        tk::RadioButton* options[] = {form->RadioButton1, form->RadioButton2, form->RadioButton3};
        QTest::mouseClick(options[chosen - 1], Qt::LeftButton, {}, QPoint(6, options[chosen - 1]->height() / 2));
        QTest::mouseClick(form->BitBtn3, Qt::LeftButton);
        ProgramFixture::settle();
        score += right[int(i)] ? 1 : 0;
    }
    QVERIFY(Form15->isVisible());
    QCOMPARE(readAs(Form15, QAccessible::Description),
             QStringLiteral("Вы набрали: %1. К сожалению, Вы набрали очень мало баллов. Но не огорчайтесь, изучайте "
                            "историю, и ваши познания будут расти.")
                 .arg(*ScoreText(score)));
}

void WindowSummaryTest::resultsAreReadWithTheScoreAndTheVerdict_data()
{
    // The column names and types must match the QFETCH lines of the test, which runs once for each
    // row.
    QTest::addColumn<int>("score");
    QTest::addColumn<QString>("reading");
    QTest::newRow("12") << 12
                        << QStringLiteral("Вы набрали: 12 баллов. Поздравляем! Вы набрали максимальное количество "
                                          "баллов! Вы очень хорошо знаете историю Церкви!");
    QTest::newRow("8") << 8
                       << QStringLiteral("Вы набрали: 8 баллов. Поздравляем! Вы неплохо знаете историю Церкви!  Но "
                                         "надо стремиться к лучшим результатам.");
    QTest::newRow("1") << 1
                       << QStringLiteral("Вы набрали: 1 балл. К сожалению, Вы набрали очень мало баллов. Но не "
                                         "огорчайтесь, изучайте историю, и ваши познания будут расти.");
}

void WindowSummaryTest::resultsAreReadWithTheScoreAndTheVerdict()
{
    QFETCH(int, score);
    QFETCH(QString, reading);
    startProgram();
    // Set directly, in place of twelve answers, before the results window is shown.
    Score = score;
    Form15->show();
    Form1->hide();
    ProgramFixture::settle();
    QCOMPARE(readAs(Form15, QAccessible::Name), QStringLiteral("Тиверон, итоги"));
    QCOMPARE(readAs(Form15, QAccessible::Description), reading);
}

void WindowSummaryTest::aboutWindowIsReadWithItsHeading()
{
    // The screen reader reads the dialog's credit line and terms itself, but passes over its
    // one-word heading; the window tells it. The link says what pressing it does.
    startProgram();
    static_cast<TForm1*>(Form1)->BitBtn2Click();
    ProgramFixture::settle();
    QVERIFY(AboutBox->isVisible());
    QCOMPARE(readAs(AboutBox, QAccessible::Description), QStringLiteral("Тиверон."));
    QVERIFY(readAs(static_cast<TAboutBox*>(AboutBox)->BitBtn1, QAccessible::Description)
                .endsWith(QStringLiteral(" в браузере и закрыть это окно")));
}

void WindowSummaryTest::summaryReadsOnlyWhatShows()
{
    // The toolkit's rule on a window of its own: the parts in the order given, each a
    // sentence unless it leads into the next; within a part, its lead, then the texts that
    // show, joined by commas, as they read when the reader asks. A part with nothing that
    // shows is left out with its lead.
    startProgram();
    StandInForm form;
    auto* lead = new tk::Label(&form, 0, 0, 100, 20);
    auto* hidden = new tk::Label(&form, 0, 20, 100, 20);
    auto* value = new tk::Label(&form, 0, 40, 100, 20);
    auto* empty = new tk::Label(&form, 0, 60, 100, 20);
    lead->setText(QStringLiteral("Итог:"));
    hidden->setText(QStringLiteral("не видно"));
    hidden->hide();
    value->setText(QStringLiteral("три"));
    // With value at "три", the null, hidden and empty parts drop out. The text of lead ends in a
    // colon, so it runs on without a full stop, and "Пусто:" goes because nothing in its part
    // shows.
    form.setSummary({{.controls = {value}},
                     {.controls = {nullptr}},
                     {.controls = {lead}},
                     {.controls = {hidden}},
                     {.controls = {empty}},
                     {.controls = {value}},
                     {.lead = QStringLiteral("Списком:"), .controls = {hidden, value, empty, nullptr, lead}},
                     {.lead = QStringLiteral("Пусто:"), .controls = {empty, nullptr}}});
    form.show();
    ProgramFixture::settle();
    QCOMPARE(readAs(&form, QAccessible::Description), QStringLiteral("три. Итог: три. Списком: три, Итог:"));
    // The summary is not set again: the new text and the label now showing must turn up in the
    // next reading by themselves.
    value->setText(QStringLiteral("четыре"));
    hidden->show();
    QCOMPARE(readAs(&form, QAccessible::Description),
             QStringLiteral("четыре. Итог: не видно. четыре. Списком: не видно, четыре, Итог:"));
    // A description the program gives the window is read instead.
    tk::setAccessibleDescription(&form, QStringLiteral("Своё описание"));
    QCOMPARE(readAs(&form, QAccessible::Description), QStringLiteral("Своё описание"));
    form.hide();
}

int main(int argc, char** argv)
{
    return runWidgetTest<WindowSummaryTest>(argc, argv);
}
