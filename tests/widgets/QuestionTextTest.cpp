// SPDX-License-Identifier: MIT
#include "QuestionTextTest.h"

#include "Expectations.h"
#include "ProgramFixture.h"
#include "WidgetTestMain.h"
#include "quiz/Forms.h"
#include "quiz/Unit3.h"

#include <QRegularExpression>
#include <QTest>

#include <memory>

namespace {

std::unique_ptr<ProgramFixture> g_program;

// The text of question `number` (from 1), as its window shows it.
QString questionText(int number)
{
    TForm1* window = expectations::chain()[number - 1].form();
    if (window == Form3 || window == Form4)
        return static_cast<TForm3*>(window)->StaticText2->text();
    return window->StaticText1->text();
}

} // namespace

void QuestionTextTest::initTestCase()
{
    g_program = std::make_unique<ProgramFixture>();
}

void QuestionTextTest::cleanupTestCase()
{
    g_program.reset();
}

void QuestionTextTest::everyTextKeepsTheHouseStyle_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("fault"); // a pattern no text may hold
    // The Church's name is written with capitals, as the texts write "Православной Церкви".
    QTest::newRow("the Orthodox Church capitalised")
        << QStringLiteral("Православная Церковь") << QStringLiteral("\\b(православн\\w* [Цц]|Православн\\w* ц)ерк");
    // A Person of the Trinity is capitalised, as the texts capitalise Him.
    QTest::newRow("a Person of the Trinity capitalised")
        << QStringLiteral("Лицо Святой Троицы") << QStringLiteral("\\bлиц\\w* Святой Троицы");
    // "н. э." never begins a line, nor splits across two.
    QTest::newRow("н. э. bound to the word before")
        << QStringLiteral("века\u00a0н.\u00a0э.") << QStringLiteral("(^|[^\u00a0])н\\.\\s?э\\.|н\\. э\\.");
}

void QuestionTextTest::everyTextKeepsTheHouseStyle()
{
    QFETCH(QString, rule);
    QFETCH(QString, fault);
    const QRegularExpression pattern(fault, QRegularExpression::UseUnicodePropertiesOption);
    QVERIFY(pattern.isValid());
    for (int number = 1; number <= 12; ++number) {
        const QString text = questionText(number);
        const QRegularExpressionMatch match = pattern.match(text);
        QVERIFY2(!match.hasMatch(), qPrintable(QStringLiteral("question %1 breaks \"%2\" at \"%3\"")
                                                   .arg(number)
                                                   .arg(rule, text.mid(qMax(0, match.capturedStart() - 10), 30))));
    }
}

void QuestionTextTest::struckPhrasingsStayOut_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("struck"); // a pattern of the struck phrasing
    QTest::addColumn<QString>("kept");   // a pattern of what the text says instead
    // Polycarp was sentenced to the fire, which did not consume him; he was stabbed, and
    // then his body was burned.
    QTest::newRow("9: sentenced to be burnt, not burnt alive")
        << 9 << QStringLiteral("сожгли|сожжён") << QStringLiteral("приговорили к\u00a0сожжению");
    // The teaching flourished under the Mongols through the thirteenth century.
    QTest::newRow("10: to the end of the 13th century")
        << 10 << QStringLiteral("до\u00a0XIII") << QStringLiteral("до\u00a0конца XIII\u00a0века");
    // "Укладываться в рамки" or "мерить меркой", not a mixture.
    QTest::newRow("7: one idiom") << 7 << QStringLiteral("мерки") << QStringLiteral("в\u00a0рамки разума");
}

void QuestionTextTest::struckPhrasingsStayOut()
{
    QFETCH(int, number);
    QFETCH(QString, struck);
    QFETCH(QString, kept);
    const QString text = questionText(number);
    QVERIFY2(!text.contains(QRegularExpression(struck)), qPrintable(text));
    QVERIFY2(text.contains(QRegularExpression(kept)), qPrintable(text));
}

int main(int argc, char** argv)
{
    return runWidgetTest<QuestionTextTest>(argc, argv);
}
