// SPDX-License-Identifier: MIT
#include "ResultsTest.h"

#include "Expectations.h"
#include "ProgramFixture.h"
#include "WidgetTestMain.h"
#include "quiz/Score.h"
#include "quiz/SiteAddress.h"
#include "results/Unit15.h"
#include "toolkit/platform/Fonts.h"
#include "toolkit/platform/Picture.h"
#include "toolkit/platform/SystemColors.h"

#include <QFontInfo>
#include <QTest>

#include <memory>

namespace {

// Brings up the results window for a given score without playing the quiz, for the tests that need
// only the window itself. It starts from a fresh run, so nothing chosen or shown by an earlier
// call carries over, and the pointer it returns belongs to that run: a caller that calls it again
// must take the new one.
TForm15* showResults(int score)
{
    restartProgram();
    Score = score;
    // The score is already set here, so the window is shown with it in place; the quiz window goes
    // away only afterwards.
    resultsForm()->show();
    quizForm()->hide();
    ProgramFixture::settle();
    return resultsForm();
}

} // namespace

void ResultsTest::cleanup()
{
    // Qt Test calls this after every test function and after every data row, also when a check has
    // failed, so no run outlives its row.
    endProgram();
}

void ResultsTest::verdictAndPictureFollowTheScore_data()
{
    // The verdicts as the program shows them, to the letter and the space.
    const QString for12 = QStringLiteral(
        "Поздравляем! Вы набрали максимальное количество баллов! Вы очень хорошо знаете историю Церкви!");
    const QString for8To11 =
        QStringLiteral("Поздравляем! Вы неплохо знаете историю Церкви!  Но надо стремиться к лучшим результатам.");
    const QString for0To7 = QStringLiteral(
        "К сожалению, Вы набрали очень мало баллов. Но не огорчайтесь, изучайте историю, и ваши познания будут расти.");

    QTest::addColumn<int>("score");
    QTest::addColumn<int>("verdict"); // 2, 3 or 4: StaticText2..4 with Image2..4
    QTest::addColumn<QString>("verdictText");
    QTest::addColumn<QString>("line");
    // The rows stand on both sides of each change of verdict, 7 and 8, then 11 and 12. They also
    // cover the Russian plurals: 1 takes "балл", 3 takes "балла", and 0, 7 and 11 take "баллов",
    // 11 in spite of its last digit.
    QTest::newRow("0") << 0 << 4 << for0To7 << QStringLiteral("0 баллов");
    QTest::newRow("1") << 1 << 4 << for0To7 << QStringLiteral("1 балл");
    QTest::newRow("3") << 3 << 4 << for0To7 << QStringLiteral("3 балла");
    QTest::newRow("7") << 7 << 4 << for0To7 << QStringLiteral("7 баллов");
    QTest::newRow("8") << 8 << 3 << for8To11 << QStringLiteral("8 баллов");
    QTest::newRow("11") << 11 << 3 << for8To11 << QStringLiteral("11 баллов");
    QTest::newRow("12") << 12 << 2 << for12 << QStringLiteral("12 баллов");
}

void ResultsTest::verdictAndPictureFollowTheScore()
{
    QFETCH(int, score);
    QFETCH(int, verdict);
    QFETCH(QString, verdictText);
    QFETCH(QString, line);
    TForm15* form = showResults(score);

    tk::StaticText* verdicts[] = {form->StaticText2, form->StaticText3, form->StaticText4};
    tk::PictureBox* pictures[] = {form->Image2, form->Image3, form->Image4};
    for (int i = 0; i < 3; ++i) {
        // The controls are numbered from 2 and the arrays from 0. A score of 8 has verdict 3, so
        // only i = 1 may be visible, which is StaticText3 with Image3.
        QCOMPARE(verdicts[i]->isVisible(), i + 2 == verdict);
        QCOMPARE(pictures[i]->isVisible(), i + 2 == verdict);
    }
    QCOMPARE(verdicts[verdict - 2]->text(), verdictText);
    QCOMPARE(form->Label4->text(), line);
    QCOMPARE(form->Label5->text(), QStringLiteral("Вы набрали:"));
    QCOMPARE(form->caption(), QStringLiteral("  Тиверон     ") + QLatin1String(SiteAddress));
    for (QWidget* hidden : std::initializer_list<QWidget*>{form->RadioButton1, form->RadioButton2, form->RadioButton3,
                                                           form->BitBtn3, form->StaticText1, form->Label7})
        QVERIFY(!hidden->isVisible());
    for (QWidget* shown : std::initializer_list<QWidget*>{form->Panel1, form->Image1, form->BitBtn1, form->BitBtn2,
                                                          form->Panel2, form->Label5, form->Label4})
        QVERIFY(shown->isVisible());
    // Hidden controls take no focus: "Выход" has it, so Enter ends the program.
    QCOMPARE(form->focusWidget(), form->BitBtn1);
    QTest::keyClick(form->focusWidget(), Qt::Key_Return);
    QVERIFY(ProgramFixture::isProgramEnding());
}

void ResultsTest::scoreLineAndVerdictsAsDrawn()
{
    // With 12 points StaticText2 is the verdict on show, so it can be checked for colour along
    // with the score line. The fonts below are checked on the two hidden verdicts as well.
    TForm15* form = showResults(12);
    // The score line in navy: drawn at full strength in the glyphs' cores, never in blue.
    for (QWidget* line : {static_cast<QWidget*>(form->Label5), static_cast<QWidget*>(form->Label4),
                          static_cast<QWidget*>(form->StaticText2)}) {
        QVERIFY(pixelsOfColour(line, tk::navy) > 0);
        QCOMPARE(pixelsOfColour(line, tk::blue), 0);
    }
    // Every verdict in bold 16-pixel Times New Roman (or its stand-in), as resolved.
    for (tk::StaticText* verdict : {form->StaticText2, form->StaticText3, form->StaticText4}) {
        // QFont would only repeat what was asked for; QFontInfo tells which font the system really
        // matched.
        const QFontInfo info(verdict->font());
        QCOMPARE(info.family(), tk::substituteFace(QStringLiteral("Times New Roman")));
        QCOMPARE(info.pixelSize(), 16);
        QVERIFY(info.bold());
    }
    const QFontInfo line(form->Label4->font());
    QCOMPARE(line.pixelSize(), 27);
    QVERIFY(!line.bold());
}

void ResultsTest::layoutOfTheAddedControls()
{
    TForm15* form = showResults(12);
    expectations::compareLayout(form, QStringLiteral("Form15"));
    // A check that fails inside a helper returns from the helper only, so the test has to stop
    // itself here.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(form->RadioButton1->caption(), QString());
    QCOMPARE(form->Label5->parentWidget(), form->Panel2);
    QCOMPARE(form->Label5->pos(), QPoint(24, 24));
    // The alignment may carry vertical flags too, so the horizontal one is tested as a bit and not
    // by equality.
    QVERIFY(form->StaticText3->alignment() & Qt::AlignLeft);
    QVERIFY(form->StaticText2->alignment() & Qt::AlignHCenter);
    QVERIFY(form->StaticText4->alignment() & Qt::AlignHCenter);
    // The pictures at their own sizes; the boxes show their top rows.
    QCOMPARE(form->Image2->image().size(), QSize(200, 342));
    QCOMPARE(form->Image3->image().size(), QSize(200, 196));
    QCOMPARE(form->Image4->image().size(), QSize(200, 271));
}

void ResultsTest::wholeRunsEndOnTheirVerdict_data()
{
    QTest::addColumn<int>("right");
    QTest::newRow("12") << 12;
    QTest::newRow("8") << 8;
    QTest::newRow("0") << 0;
}

void ResultsTest::wholeRunsEndOnTheirVerdict()
{
    QFETCH(int, right);
    restartProgram();
    for (int i = 0; i < 12; ++i) {
        const expectations::Question& question = expectations::chain()[i];
        TForm1* form = question.form();
        // The first questions are answered correctly and the rest wrongly: with right = 8, those
        // at 0 to 7 score. The wrong option is the next one round, 1 to 2, 2 to 3 and 3 to 1, so
        // it stays within 1 to 3 and never equals the correct one.
        chooseOption(form, i < right ? question.correct : question.correct % 3 + 1);
        QTest::mouseClick(form->BitBtn3, Qt::LeftButton);
    }
    auto* results = resultsForm();
    QVERIFY(results->isVisible());
    QCOMPARE(program().application().activeForm(), results);
    QCOMPARE(results->Label4->text(), *ScoreText(right));
    // The three conditions split 0 to 12 without overlap, so exactly one verdict may show.
    QCOMPARE(results->StaticText2->isVisible(), right == 12);
    QCOMPARE(results->StaticText3->isVisible(), right >= 8 && right < 12);
    QCOMPARE(results->StaticText4->isVisible(), right < 8);
}

void ResultsTest::exitAndCloseBoxEndTheProgram()
{
    TForm15* form = showResults(8);
    QVERIFY(!quizForm()->isVisible());
    QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
    QVERIFY(ProgramFixture::isProgramEnding());

    // A second run, because the first one is already ending and could not show that the close box
    // ends the program too.
    form = showResults(8);
    pressCloseBox(form);
    QVERIFY(ProgramFixture::isProgramEnding());
}

void ResultsTest::onlyTheShownPictureIsDecoded()
{
    // The steps of showResults are not used here, since the count has to be read after the quiz
    // window is drawn and before the results window is shown.
    restartProgram();
    quizForm()->grab(); // the banner, decoded once for every window that shows it
    // The counter is compared by difference, so pictures decoded earlier in the process do not
    // matter.
    const int before = tk::Picture::decodeCount();

    Score = 3;
    resultsForm()->show();
    resultsForm()->grab();
    // Drawing a second time must reuse the decoded picture.
    resultsForm()->grab();
    // Only the schoolgirl: the banner is shared, the other two pictures are never drawn.
    QCOMPARE(tk::Picture::decodeCount() - before, 1);
    // A score of 3 shows Image4, so its picture is already decoded and asking for it must leave
    // the count at 1.
    QVERIFY(!resultsForm()->Image4->image().isNull());
    QCOMPARE(tk::Picture::decodeCount() - before, 1);
}

int main(int argc, char** argv)
{
    return runWidgetTest<ResultsTest>(argc, argv);
}
