// SPDX-License-Identifier: MIT
#include "Form1Test.h"

#include "Expectations.h"
#include "ProgramFixture.h"
#include "WidgetTestMain.h"
#include "quiz/Forms.h"
#include "quiz/Score.h"
#include "quiz/SiteAddress.h"
#include "quiz/Unit1.h"
#include "toolkit/platform/Fonts.h"
#include "toolkit/platform/Picture.h"
#include "toolkit/platform/SystemColors.h"

#include <QApplication>
#include <QFontInfo>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Writes down each window's hiding, by its index among `forms`.
class WatchHides : public QObject
{
public:
    WatchHides(const std::vector<tk::Form*>& forms, std::vector<std::pair<char, int>>& seen)
        : m_forms(forms), m_seen(seen)
    {
        for (tk::Form* form : forms)
            form->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide) {
            const auto it = std::find(m_forms.begin(), m_forms.end(), watched);
            if (it != m_forms.end())
                m_seen.emplace_back('h', int(it - m_forms.begin()));
        }
        return false;
    }

private:
    std::vector<tk::Form*> m_forms;
    std::vector<std::pair<char, int>>& m_seen;
};

QWidget* focusAfterTab(TForm1* form)
{
    QTest::keyClick(form->focusWidget(), Qt::Key_Tab);
    return form->focusWidget();
}

} // namespace

void Form1Test::cleanup()
{
    endProgram();
}

void Form1Test::layoutMatchesItsTable()
{
    TForm1* form = startQuiz();
    expectations::compareLayout(form, QStringLiteral("Form1"), true);
    if (QTest::currentTestFailed())
        return;
    const expectations::Question& first = expectations::chain().front();
    QCOMPARE(form->RadioButton1->caption(), first.options[0]);
    QCOMPARE(form->RadioButton2->caption(), first.options[1]);
    QCOMPARE(form->RadioButton3->caption(), first.options[2]);
    QCOMPARE(form->BitBtn1->caption(), QStringLiteral("Выход"));
    QCOMPARE(form->BitBtn2->caption(), QStringLiteral("О программе"));
    QCOMPARE(form->BitBtn3->caption(), QStringLiteral("Дальше"));
    QVERIFY(!form->RadioButton1->isChecked() && !form->RadioButton2->isChecked() && !form->RadioButton3->isChecked());

    const QString text = form->StaticText1->text();
    QVERIFY(text.startsWith(first.opening));
    QCOMPARE(text.toUcs4().size(), first.length);
    QVERIFY(!text.contains(first.options[first.correct - 1]));
}

void Form1Test::captionColoursAndFonts()
{
    TForm1* form = startQuiz();
    QCOMPARE(form->caption(), QStringLiteral("  Тиверон   ") + QLatin1String(SiteAddress));
    QCOMPARE(form->palette().color(QPalette::Window), QColor(192, 192, 192));
    QCOMPARE(form->Panel1->colour(), QColor(166, 202, 240));
    QCOMPARE(form->Panel2->colour(), QColor(166, 202, 240));
    // Each font is drawn in the face asked for, or in its stand-in where that is missing.
    const auto expectFace = [](const QFont& font, const char* asked) {
        const QString face = tk::substituteFace(QLatin1String(asked));
        QCOMPARE(font.family(), face);
        QCOMPARE(QFontInfo(font).family(), face);
    };
    expectFace(form->font(), "MS Sans Serif");
    QCOMPARE(form->font().pixelSize(), 11);

    for (QWidget* text : {static_cast<QWidget*>(form->StaticText1), static_cast<QWidget*>(form->Label7),
                          static_cast<QWidget*>(form->RadioButton1)}) {
        expectFace(text->font(), "Times New Roman");
        QCOMPARE(text->font().pixelSize(), 16);
        QVERIFY(text->font().bold());
    }
    // The texts in their colours, as drawn: full strength in the glyphs' cores.
    const struct
    {
        QWidget* control;
        QColor drawn;
        QColor absent;
    } colours[] = {
        {form->StaticText1, tk::navy, tk::blue},  {form->Label7, tk::navy, tk::blue},
        {form->RadioButton1, tk::navy, tk::blue}, {form->BitBtn1, tk::red, tk::navy},
        {form->BitBtn2, tk::navy, tk::red},       {form->BitBtn3, tk::navy, tk::red},
    };
    for (const auto& row : colours) {
        QVERIFY(pixelsOfColour(row.control, row.drawn) > 0);
        QCOMPARE(pixelsOfColour(row.control, row.absent), 0);
    }
    expectFace(form->BitBtn1->font(), "SkazkaForSerge");
    QVERIFY(!(form->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(form->minimumSize(), form->maximumSize());
}

void Form1Test::startsWithScoreAndFocusOnExit()
{
    TForm1* form = startQuiz();
    QVERIFY(form->isVisible());
    QCOMPARE(program().application().activeForm(), form);
    QCOMPARE(form->Label7->text(), QStringLiteral("0 баллов"));
    QCOMPARE(form->focusWidget(), form->BitBtn1);
    QVERIFY(!ProgramFixture::isProgramEnding());
    // Every other window exists, hidden.
    for (tk::Form* other : program().application().forms()) {
        if (other != form)
            QVERIFY(!other->isVisible());
    }
}

void Form1Test::enterOrSpaceAtStartEndsTheProgram_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void Form1Test::enterOrSpaceAtStartEndsTheProgram()
{
    QFETCH(int, key);
    TForm1* form = startQuiz();
    QTest::keyClick(form->focusWidget(), Qt::Key(key));
    QVERIFY(ProgramFixture::isProgramEnding());
    QCOMPARE(Score, 0);
}

void Form1Test::tabSkipsUncheckedOptions()
{
    TForm1* form = startQuiz();
    QCOMPARE(form->focusWidget(), form->BitBtn1);
    QCOMPARE(focusAfterTab(form), form->BitBtn2);
    QCOMPARE(focusAfterTab(form), form->BitBtn3);
    QCOMPARE(focusAfterTab(form), form->BitBtn1);

    chooseOption(form->RadioButton2);
    QVERIFY(form->RadioButton2->isChecked());
    QCOMPARE(form->focusWidget(), form->RadioButton2);
    // The default outline went with the focus: no button shows it now.
    for (tk::Button* button : {form->BitBtn1, form->BitBtn2, form->BitBtn3})
        QVERIFY(!button->isDefault());
    QCOMPARE(focusAfterTab(form), form->BitBtn3);
    QCOMPARE(focusAfterTab(form), form->BitBtn1);
    QCOMPARE(focusAfterTab(form), form->BitBtn2);
    QCOMPARE(focusAfterTab(form), form->RadioButton2);

    // Esc does nothing.
    QTest::keyClick(form->focusWidget(), Qt::Key_Escape);
    QVERIFY(form->isVisible());
    QVERIFY(!ProgramFixture::isProgramEnding());
}

void Form1Test::nextWithoutChoiceAsksAndChangesNothing()
{
    TForm1* form = startQuiz();
    StandInForm successor;
    Form3 = &successor;
    form->Label7->setText(QStringLiteral("unchanged"));

    for (Dismissal dismissal : {Dismissal::Enter, Dismissal::Escape, Dismissal::CloseBox}) {
        const MessageSeen seen = answerMessage([&] { QTest::mouseClick(form->BitBtn3, Qt::LeftButton); }, dismissal);
        QVERIFY(seen.shown);
        QCOMPARE(seen.title, QStringLiteral("Information"));
        QCOMPARE(seen.text, QStringLiteral("Сделай выбор!"));
        ProgramFixture::settle();
        QCOMPARE(Score, 0);
        QVERIFY(form->isVisible());
        QVERIFY(!successor.isVisible());
        QVERIFY(!form->RadioButton1->isChecked() && !form->RadioButton2->isChecked() &&
                !form->RadioButton3->isChecked());
        // The box handed the focus straight back: no new activation.
        QCOMPARE(form->Label7->text(), QStringLiteral("unchanged"));
        QCOMPARE(program().application().activeForm(), form);
    }
    Form3 = nullptr;
}

void Form1Test::nextCountsOnlyTheCorrectOption_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("score");
    QTest::newRow("Ориген") << 1 << 1;
    QTest::newRow("Августин") << 2 << 0;
    QTest::newRow("Климент") << 3 << 0;
}

void Form1Test::nextCountsOnlyTheCorrectOption()
{
    QFETCH(int, option);
    QFETCH(int, score);
    TForm1* form = startQuiz();
    StandInForm successor;
    Form3 = &successor;

    chooseOption(form, option);
    QTest::mouseClick(form->BitBtn3, Qt::LeftButton);

    QCOMPARE(Score, score);
    QCOMPARE(successor.activations, 1);
    QVERIFY(successor.mainWasVisibleWhenActivated); // shown and active before Form1 went
    QVERIFY(successor.isVisible());
    QVERIFY(!form->isVisible());
    QVERIFY(!ProgramFixture::isProgramEnding()); // hidden, not closed
    QCOMPARE(program().application().activeForm(), &successor);
    Form3 = nullptr;
}

void Form1Test::failingStepIsDroppedAndWindowStays()
{
    TForm1* form = startQuiz();
    StandInForm successor;
    successor.throwOnShow = true;
    Form3 = &successor;
    chooseOption(form->RadioButton1);
    // Nothing is said of it to the user; it goes to Qt's messages, which a debug build shows.
    QTest::ignoreMessage(QtWarningMsg, "The step to the next window failed: stand-in failure");
    QTest::mouseClick(form->BitBtn3, Qt::LeftButton);
    // The score was counted before the failing step; the window stays as it was then.
    QCOMPARE(Score, 1);
    QVERIFY(form->isVisible());
    QVERIFY(!successor.isVisible());
    QVERIFY(form->RadioButton1->isChecked());
    Form3 = nullptr;
}

void Form1Test::failingStepOfLaterWindowIsDroppedAndWindowStays()
{
    // Later windows close themselves instead of hiding; a failing successor must stop that too.
    // The second, the fourth and the last question, from the tests' table.
    for (const std::size_t position : {std::size_t(1), std::size_t(3), expectations::chain().size() - 1}) {
        const expectations::Question& question = expectations::chain()[position];
        TForm1* first = startQuiz();
        const struct
        {
            QByteArray name;
            QString successor;
            int correct;
        } row{question.name.toUtf8(), expectations::successor(position)->objectName(), question.correct};
        TForm1* form = question.form();
        form->show();
        first->hide();
        ProgramFixture::settle();

        StandInForm successor;
        successor.throwOnShow = true;
        tk::Form*& reference = programReference(row.successor);
        tk::Form* const real = reference;
        reference = &successor;
        chooseOption(form, row.correct);
        QTest::mouseClick(form->BitBtn3, Qt::LeftButton);
        reference = real;

        QVERIFY2(Score == 1, row.name.constData());
        QVERIFY2(form->isVisible(), row.name.constData());
        QVERIFY2(!successor.isVisible(), row.name.constData());
        QVERIFY2(optionOf(form, row.correct)->isChecked(), row.name.constData());
        QVERIFY2(!ProgramFixture::isProgramEnding(), row.name.constData());
        QVERIFY2(program().application().activeForm() == form, row.name.constData());
    }
}

void Form1Test::returnFromProgramWindowRewritesScoreButNotFromOutside()
{
    TForm1* form = startQuiz();
    StandInForm other;

    form->Label7->setText(QStringLiteral("stale"));
    QWidget outside; // focus going elsewhere and coming back is no change of the program's window
    outside.show();
    outside.activateWindow();
    ProgramFixture::settle();
    form->activateWindow();
    ProgramFixture::settle();
    QCOMPARE(form->Label7->text(), QStringLiteral("stale"));

    other.show();
    ProgramFixture::settle();
    other.hide();
    ProgramFixture::settle();
    QCOMPARE(form->Label7->text(), QStringLiteral("0 баллов"));
    QCOMPARE(program().application().activeForm(), form);
}

void Form1Test::exitAndCloseBoxEndTheProgram()
{
    {
        TForm1* form = startQuiz();
        QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
        QVERIFY(ProgramFixture::isProgramEnding());
        QVERIFY(form->isVisible()); // closing the main window ends the program, it does not hide it
    }
    {
        TForm1* form = startQuiz();
        pressCloseBox(form);
        QVERIFY(ProgramFixture::isProgramEnding());
        // Closed by its own handler while the desktop's request was being handled: the
        // window is still there, native window and all, until the program ends.
        QVERIFY(form->isVisible());
        QVERIFY(form->windowHandle() && form->windowHandle()->handle());
    }
}

void Form1Test::windowsGoInReverseOrderOfCreation()
{
    restartProgram();
    const std::vector<tk::Form*> forms = program().application().forms();
    QCOMPARE(forms.size(), std::size_t(14));
    // Every window on screen, so that each one's hiding can be seen.
    for (tk::Form* form : forms)
        form->show();
    ProgramFixture::settle();

    std::vector<std::pair<char, int>> seen; // 'h' hidden or 'd' deleted, window's creation index
    WatchHides watcher(forms, seen);
    for (int i = 0; i < int(forms.size()); ++i)
        QObject::connect(forms[i], &QObject::destroyed, [&seen, i] { seen.emplace_back('d', i); });
    endProgram();

    std::vector<std::pair<char, int>> expected;
    for (int i = int(forms.size()) - 1; i >= 0; --i)
        expected.emplace_back('h', i);
    for (int i = int(forms.size()) - 1; i >= 0; --i)
        expected.emplace_back('d', i);
    QCOMPARE(seen, expected);
}

void Form1Test::qtVerbsKeepTheWindowRules()
{
    TForm1* form = startQuiz();
    StandInForm other;
    other.show();
    QCOMPARE(other.shows, 1);
    QCOMPARE(other.activations, 1);
    QCOMPARE(program().application().activeForm(), &other);
    const QPoint centre = QGuiApplication::primaryScreen()->geometry().center();
    QVERIFY2((other.frameGeometry().center() - centre).manhattanLength() <= 2, "placed in the middle");

    // Shown again while on screen: no second show handler, no second activation.
    other.show();
    QCOMPARE(other.shows, 1);
    QCOMPARE(other.activations, 1);

    form->Label7->setText(QStringLiteral("stale"));
    other.hide();
    QCOMPARE(program().application().activeForm(), form);
    QCOMPARE(form->Label7->text(), QStringLiteral("0 баллов"));

    // The program's close hides a window that is not the main window; the main window's
    // ends the program and stays.
    other.show();
    other.close();
    QVERIFY(!other.isVisible());
    QVERIFY(!ProgramFixture::isProgramEnding());
    QCOMPARE(program().application().activeForm(), form);
    form->close();
    QVERIFY(ProgramFixture::isProgramEnding());
    QVERIFY(form->isVisible());
}

void Form1Test::destroyedWindowLeavesTheApplication()
{
    TForm1* form = startQuiz();
    auto* first = new StandInForm;
    first->show();
    auto* second = new StandInForm;
    second->show();
    delete first;
    QCOMPARE(program().application().activeForm(), second);
    // The window active before the hidden one is the main window now, not the destroyed one.
    second->hide();
    QCOMPARE(program().application().activeForm(), form);
    second->show();
    delete second;
    QCOMPARE(program().application().activeForm(), nullptr);

    // A window the program made leaves the list; shutdown destroys only the others.
    tk::Form* const results = formNamed("Form15");
    delete results;
    Form15 = nullptr;
    const std::vector<tk::Form*>& forms = program().application().forms();
    QCOMPARE(forms.size(), std::size_t(13));
    QVERIFY(std::find(forms.begin(), forms.end(), results) == forms.end());
}

void Form1Test::bannerIsDecodedOnceWhenDrawn()
{
    // The pictures of an earlier program are gone with its windows; start-up decodes the
    // banner, the one picture on screen, and drawing it again decodes nothing.
    endProgram();
    const int before = tk::Picture::decodeCount();
    TForm1* form = startQuiz();
    form->repaint();
    form->Image1->repaint();
    const int after = tk::Picture::decodeCount();
    QCOMPARE(after - before, 1);
    QVERIFY(!form->Image1->image().isNull());
    QCOMPARE(form->Image1->image().size(), QSize(177, 450));
    QCOMPARE(tk::Picture::decodeCount(), after);
    // The next window shows the same banner, decoded once for all of them.
    formNamed("Form3")->show();
    formNamed("Form3")->repaint();
    QCOMPARE(tk::Picture::decodeCount(), after);
}

int main(int argc, char** argv)
{
    return runWidgetTest<Form1Test>(argc, argv);
}
