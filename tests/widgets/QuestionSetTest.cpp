// SPDX-License-Identifier: MIT
#include "QuestionSetTest.h"

#include "Expectations.h"
#include "ProgramFixture.h"
#include "WidgetTestMain.h"
#include "quiz/Score.h"
#include "quiz/SiteAddress.h"
#include "toolkit/platform/Display.h"

#include <QFontMetrics>
#include <QRegularExpression>
#include <QTest>

#include <memory>
#include <vector>

namespace {

using Row = expectations::Question;

// One row per question window, as the windows are meant to be: the tests' table.
const std::vector<Row>& rows()
{
    return expectations::chain();
}

// Hand-written stems of each question's answer, question 1 first. A text gives its answer
// away with any word that starts with one of them: "Оригена" or "арианство" as much as the
// name itself.
const QStringList answerStems[] = {
    {"Ориген"},
    {"Филиокв", "filioque"},
    {"Арий", "Ария", "Арию", "Арием", "Арии", "ариан"},
    {"целибат"},
    {"Августин"},
    {"Пелаги"},
    {"Тертуллиан"},
    {"базилик"},
    {"Поликарп"},
    {"Нестори"},
    {"гнос", "гноз"},
    {"Иоанн", "Златоуст", "Хрисостом"},
};

// The box that shows the window's question text.
tk::StaticText* questionText(TForm1* form)
{
    if (auto* own = form->findChild<tk::StaticText*>(QStringLiteral("StaticText2")))
        return own;
    return form->StaticText1;
}

// The first word of `text` that starts with one of `stems`, in any case; empty when none does.
// "Агностицизм" does not start with "гнос", so another question's option may stand in a text.
QString wordNamingTheAnswer(const QString& text, const QStringList& stems)
{
    static const QRegularExpression word(QStringLiteral("\\w+"), QRegularExpression::UseUnicodePropertiesOption);
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const QString found = it.next().captured();
        for (const QString& stem : stems) {
            if (found.startsWith(stem, Qt::CaseInsensitive))
                return found;
        }
    }
    return {};
}

// Where the wrapped question text reaches, laid out as the box draws it: in its font, with
// its alignment and word wrap, broken at its width.
QRect wrappedExtent(const tk::StaticText* text)
{
    const QFontMetrics metrics(text->font(), text);
    const int flags = int(text->alignment()) | (text->wordWrap() ? Qt::TextWordWrap : Qt::TextSingleLine);
    return metrics.boundingRect(QRect(0, 0, text->width(), 100000), flags, text->text());
}

void answer(TForm1* form, int number)
{
    chooseOption(form, number);
    QTest::mouseClick(form->BitBtn3, Qt::LeftButton);
}

int wrongOption(int correct)
{
    return correct % 3 + 1;
}

} // namespace

void QuestionSetTest::cleanup()
{
    endProgram();
    tk::setLogicalDpi(0);
}

void QuestionSetTest::everyWindowMatchesItsRows()
{
    restartProgram();
    const QString laterCaption = QStringLiteral("  Тиверон     ") + QLatin1String(SiteAddress);
    for (const Row& row : rows()) {
        TForm1* form = row.form();
        QVERIFY(form);
        const QByteArray where = row.opening.toUtf8();
        tk::StaticText* text = questionText(form);
        QVERIFY2(text->text().startsWith(row.opening), where);
        QCOMPARE(text->text().toUcs4().size(), row.length);
        const QStringList& stems = answerStems[&row - rows().data()];
        QVERIFY2(row.options[row.correct - 1].startsWith(stems.front(), Qt::CaseInsensitive), where);
        QCOMPARE(wordNamingTheAnswer(text->text(), stems), QString());
        QVERIFY2(!text->text().contains(QLatin1Char('\n')), where);
        // A spaced dash is "—", bound to the word before it so that it never begins a line;
        // "–" is left to ranges of numbers. Spaces are single.
        QVERIFY2(!text->text().contains(QStringLiteral(" –")) && !text->text().contains(QStringLiteral("– ")), where);
        QVERIFY2(!text->text().contains(QStringLiteral(" - ")) && !text->text().contains(QStringLiteral(" —")), where);
        QVERIFY2(!text->text().contains(
                     QRegularExpression(QStringLiteral("\\s\\s"), QRegularExpression::UseUnicodePropertiesOption)),
                 where);
        QCOMPARE(text->geometry(), row.box);
        QCOMPARE(form->Panel2->geometry(), row.panel);
        const QRect score = expectations::place(QStringLiteral("Form1"), QStringLiteral("Label7"));
        QCOMPARE(form->Label7->geometry(), QRect(score.x(), row.scoreTop, score.width(), score.height()));
        for (int i = 1; i <= 3; ++i)
            QCOMPARE(optionOf(form, i)->caption(), row.options[i - 1]);
        if (form != formNamed("Form1"))
            QCOMPARE(form->caption(), laterCaption);
        if (form == formNamed("Form3") || form == formNamed("Form4")) {
            QCOMPARE(form->StaticText1->text(), QString());
            QCOMPARE(form->StaticText1->size(), QSize(4, 4));
        }
        // Everything else is as on the first window.
        for (const char* same : {"client", "BitBtn3", "RadioButton2"}) {
            const QRect place = expectations::place(QStringLiteral("Form1"), QLatin1String(same));
            QWidget* control = expectations::control(form, QLatin1String(same));
            QCOMPARE(control == form ? QRect(QPoint(0, 0), form->size()) : control->geometry(), place);
        }
    }

    // Each window, when it first becomes active, has the focus on "Выход".
    for (const Row& row : rows()) {
        TForm1* form = row.form();
        if (form != formNamed("Form1")) {
            form->show();
            ProgramFixture::settle();
        }
        QCOMPARE(form->focusWidget(), form->BitBtn1);
    }
}

void QuestionSetTest::plantedNamesOfTheAnswerAreCaught_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("planted");
    QTest::addColumn<bool>("caught");
    const struct
    {
        int question;
        const char* planted;
        bool caught;
    } cases[] = {
        {1, "Оригена", true},
        {3, "арианство", true},
        {3, "Арию", true},
        {6, "пелагианство", true},
        {10, "несторианство", true},
        {11, "гностики", true},
        {8, "базилики", true},
        {12, "Златоуста", true},
        // Other questions' answers, and words that hold the answer only inside them.
        {6, "Нестор", false},
        {11, "агностики", false},
        {5, "Пелагий", false},
        {2, "Целибат", false},
    };
    for (const auto& c : cases)
        QTest::addRow("%d: %s", c.question, c.planted) << c.question << QString::fromUtf8(c.planted) << c.caught;
}

void QuestionSetTest::plantedNamesOfTheAnswerAreCaught()
{
    QFETCH(int, number);
    QFETCH(QString, planted);
    QFETCH(bool, caught);
    restartProgram();
    const Row& row = rows()[number - 1];
    const QString text = questionText(row.form())->text();
    // In the middle of the real text, between two of its words.
    const int middle = text.indexOf(QLatin1Char(' '), text.size() / 2);
    QVERIFY(middle > 0);
    const QString plantedText = text.left(middle + 1) + planted + QLatin1Char(' ') + text.mid(middle + 1);
    QCOMPARE(wordNamingTheAnswer(plantedText, answerStems[number - 1]), caught ? planted : QString());
}

void QuestionSetTest::everyTextFitsItsBox_data()
{
    QTest::addColumn<double>("dpi");
    QTest::addColumn<int>("number");
    for (const double dpi : {96.0, 144.0}) {
        for (int number = 1; number <= 12; ++number)
            QTest::addRow("%g dpi, question %d", dpi, number) << dpi << number;
    }
}

void QuestionSetTest::everyTextFitsItsBox()
{
    QFETCH(double, dpi);
    QFETCH(int, number);
    tk::setLogicalDpi(dpi);
    buildProgram();
    const tk::StaticText* text = questionText(rows()[number - 1].form());
    QVERIFY(text->wordWrap());
    QCOMPARE(text->alignment(), Qt::AlignLeft | Qt::AlignTop);
    const QRect extent = wrappedExtent(text);
    const QByteArray seen = QStringLiteral("%1 x %2 of text in a box of %3 x %4")
                                .arg(extent.width())
                                .arg(extent.height())
                                .arg(text->width())
                                .arg(text->height())
                                .toUtf8();
    QVERIFY2(extent.left() >= 0 && extent.top() >= 0, seen);
    QVERIFY2(extent.right() < text->width(), seen);
    QVERIFY2(extent.bottom() < text->height(), seen);
}

void QuestionSetTest::wholeRunsCountTheCorrectAnswers_data()
{
    QTest::addColumn<QList<bool>>("rightAnswers");
    QTest::newRow("all right") << QList<bool>(12, true);
    QTest::newRow("all wrong") << QList<bool>(12, false);
    QTest::newRow("mixed") << QList<bool>{true, false, true, true, false, false, true, false, true, true, false, true};
}

void QuestionSetTest::wholeRunsCountTheCorrectAnswers()
{
    QFETCH(QList<bool>, rightAnswers);
    restartProgram();
    int expected = 0;
    for (std::size_t i = 0; i < rows().size(); ++i) {
        const Row& row = rows()[i];
        TForm1* form = row.form();
        QVERIFY2(form->isVisible(), qPrintable(row.opening));
        QCOMPARE(program().application().activeForm(), form);
        // The score shown is the number of right answers before this question.
        QCOMPARE(form->Label7->text(), *ScoreText(expected));
        answer(form, rightAnswers[i] ? row.correct : wrongOption(row.correct));
        expected += rightAnswers[i] ? 1 : 0;
        QCOMPARE(Score, expected);
        QVERIFY(!form->isVisible());
    }
    QVERIFY(resultsForm()->isVisible());
    QVERIFY(!ProgramFixture::isProgramEnding());
}

void QuestionSetTest::inheritedOptionsKeepTheirMeaning()
{
    // "Августин" on question 5 is right; "Ориген" on question 7 is wrong.
    const struct
    {
        const char* window;
        int chosen;
        int gain;
    } cases[] = {{"Form6", 2, 1}, {"Form8", 1, 0}};
    for (const auto& c : cases) {
        restartProgram();
        auto* form = quizForm(c.window);
        form->show();
        const int before = Score;
        answer(form, c.chosen);
        QCOMPARE(Score - before, c.gain);
    }
}

void QuestionSetTest::nextWithoutChoiceOnALaterWindowChangesNothing()
{
    restartProgram();
    answer(quizForm(), 1);
    auto* form = quizForm("Form3");
    answer(form, 1);
    form = quizForm("Form4");
    QVERIFY(form->isVisible());
    const MessageSeen seen = answerMessage([&] { QTest::mouseClick(form->BitBtn3, Qt::LeftButton); });
    QVERIFY(seen.shown);
    QCOMPARE(seen.text, QStringLiteral("Сделай выбор!"));
    QCOMPARE(Score, 2);
    QVERIFY(form->isVisible());
    QVERIFY(!formNamed("Form5")->isVisible());
    QCOMPARE(form->Label7->text(), QStringLiteral("2 балла"));
}

void QuestionSetTest::closeBoxOnALaterWindowEndsTheProgram()
{
    restartProgram();
    answer(quizForm(), 2);
    QVERIFY(formNamed("Form3")->isVisible());
    pressCloseBox(formNamed("Form3"));
    QVERIFY(ProgramFixture::isProgramEnding());
}

int main(int argc, char** argv)
{
    return runWidgetTest<QuestionSetTest>(argc, argv);
}
