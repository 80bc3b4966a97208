// SPDX-License-Identifier: MIT
#include "quiz/Unit1.h"

#include "quiz/Chain.h"
#include "quiz/Forms.h"
#include "quiz/Score.h"
#include "quiz/SiteAddress.h"
#include "quiz/Title.h"
#include "toolkit/controls/AccessibleTexts.h"
#include "toolkit/platform/Fonts.h"
#include "toolkit/platform/SystemColors.h"
#include "toolkit/windows/MessageBox.h"

#include <QtGlobal>

#include <exception>

namespace {

const QString questionText =
    QStringLiteral("1. Этот богослов из\u00a0Александрии в\u00a0249\u00a0году написал восемь книг «Против Цельса», "
                   "не\u00a0утративших значения до\u00a0наших дней. Его доказательства божественности Христа "
                   "и\u00a0истинности Боговоплощения приводят в\u00a0своих трудах и\u00a0современные богословы.");

QFont questionFont()
{
    return tk::makeFont(QStringLiteral("Times New Roman"), 16, true);
}

QFont buttonFont()
{
    return tk::makeFont(QStringLiteral("SkazkaForSerge"), 16);
}

tk::Button* makeButton(QWidget* parent, QRect place, const QString& caption, const QString& description,
                       const QColor& colour)
{
    auto* button = new tk::Button(parent, place.x(), place.y(), place.width(), place.height());
    button->setCaption(caption);
    tk::setAccessibleDescription(button, description);
    button->setFont(buttonFont());
    button->setTextColour(colour);
    return button;
}

tk::RadioButton* makeOption(QWidget* parent, QRect place, const QString& caption)
{
    auto* option = new tk::RadioButton(parent, place.x(), place.y(), place.width(), place.height());
    option->setCaption(caption);
    option->setFont(questionFont());
    option->setTextColour(tk::navy);
    return option;
}

} // namespace

TForm1::TForm1() : tk::Form(679, 505, Frame::ToolWindow, Position::DesktopCentre)
{
    // Two spaces before the title and three after it, as the window has always been titled:
    // the spaces are part of the caption, not slips.
    setCaption(QStringLiteral("  ") + Title + QStringLiteral("   ") + QLatin1String(SiteAddress));
    setColour(tk::inactiveCaptionGradient());

    Panel1 = new tk::Panel(this, 24, 0, 209, 505);
    Panel1->setColour(tk::activeCaptionGradient());
    BitBtn1 =
        makeButton(Panel1, {128, 472, 75, 25}, QStringLiteral("Выход"), QStringLiteral("Закрыть программу"), tk::red);
    BitBtn2 = makeButton(Panel1, {8, 472, 113, 25}, QStringLiteral("О программе"),
                         QStringLiteral("Открыть окно «О программе»"), tk::navy);
    Image1 = new tk::PictureBox(Panel1, 16, 8, 177, 449);
    Image1->setPicture(tk::Picture::fromResource(QStringLiteral(":/assets/banner.jpg")));
    tk::setAccessibleName(Image1, QStringLiteral("Свиток «Тиверон»"));
    tk::setAccessibleDescription(Image1, QStringLiteral("Свиток с названием викторины, рыба — древний символ христиан, "
                                                        "римский легионер с копьём и щитом и римский амфитеатр"));

    Panel2 = new tk::Panel(this, 248, 8, 417, 129);
    Panel2->setColour(tk::skyBlue);

    RadioButton1 = makeOption(this, {248, 240, 377, 17}, QStringLiteral("Ориген"));
    RadioButton2 = makeOption(this, {248, 332, 385, 17}, QStringLiteral("Августин"));
    RadioButton3 = makeOption(this, {248, 424, 393, 17}, QStringLiteral("Климент"));
    // Tab reaches no option until one is chosen, so "Дальше" tells how to get to them.
    BitBtn3 = makeButton(this, {568, 472, 89, 25}, QStringLiteral("Дальше"),
                         QStringLiteral("Ответить и перейти к следующему окну. Стрелки вверх и вниз выбирают ответ"),
                         tk::navy);
    // An option is read with its place among the three; the question was read with the
    // window as it became active.
    tk::RadioButton* const options[] = {RadioButton1, RadioButton2, RadioButton3};
    for (std::size_t i = 0; i < std::size(options); ++i)
        tk::setAccessibleDescription(options[i], QString::number(i + 1) + QStringLiteral(" из ") +
                                                     QString::number(std::size(options)));

    StaticText1 = new tk::StaticText(Panel2, 16, 8, 385, 113);
    styleQuestionText(StaticText1);
    StaticText1->setText(questionText);

    Label7 = new tk::Label(this, 408, 152, 137, 19);
    Label7->setFont(questionFont());
    Label7->setTextColour(tk::navy);
    tk::setAccessibleDescription(Label7, QStringLiteral("Набрано баллов"));
    setQuestionText(StaticText1);

    // The window and its controls go by the names the quiz's windows give them.
    setObjectName(QStringLiteral("Form1"));
    Panel1->setObjectName(QStringLiteral("Panel1"));
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    Image1->setObjectName(QStringLiteral("Image1"));
    Panel2->setObjectName(QStringLiteral("Panel2"));
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    Label7->setObjectName(QStringLiteral("Label7"));

    connect(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TForm1::BitBtn3Click);
    // A chosen option is what lets Next move on, so choosing one is the moment to make the
    // next window ready; the option has been drawn chosen by then.
    for (tk::RadioButton* option : {RadioButton1, RadioButton2, RadioButton3})
        connect(option, &QAbstractButton::clicked, this, &TForm1::prepareSuccessor);
}

QString TForm1::questionCaption()
{
    // Two spaces before the title and five after it: the later questions' captions differ
    // from the first window's in just that, on purpose.
    return QStringLiteral("  ") + Title + QStringLiteral("     ") + QLatin1String(SiteAddress);
}

void TForm1::styleQuestionText(tk::StaticText* text)
{
    text->setFont(questionFont());
    text->setTextColour(tk::navy);
    text->setWordWrap(true);
}

void TForm1::setQuestionText(tk::StaticText* text)
{
    // What a screen reader says as the window becomes active: the question, the answers to
    // choose from, the score, then how the answers are reached from "Выход", where the focus
    // starts.
    setSummary({{.controls = {text}},
                {.lead = QStringLiteral("Варианты ответа:"), .controls = {RadioButton1, RadioButton2, RadioButton3}},
                {.controls = {Label7}},
                {.lead = QStringLiteral("Чтобы выбрать ответ, нажмите Tab два раза, затем стрелку.")}});
}

void TForm1::showEvent(QShowEvent* event)
{
    nameByPlaceInQuiz();
    tk::Form::showEvent(event);
}

void TForm1::nameByPlaceInQuiz()
{
    if (const int number = questionNumber(this))
        tk::setAccessibleName(
            this, QStringLiteral("%1, вопрос %2 из %3").arg(Title).arg(number).arg(static_cast<int>(Chain.size())));
}

void TForm1::FormActivate()
{
    if (const auto text = ScoreText(Score))
        Label7->setText(*text);
}

void TForm1::BitBtn1Click()
{
    // Closing the main window ends the program once this handler returns; closing this
    // window as well only hides it.
    if (Form1)
        Form1->close();
    close();
}

void TForm1::BitBtn2Click()
{
    if (AboutBox)
        AboutBox->show();
}

void TForm1::BitBtn3Click()
{
    Next();
}

void TForm1::FormCloseBox()
{
    // With earlier questions hidden, a window closed by its frame would leave a program
    // running with nothing on screen, so the close box ends the program like "Выход".
    BitBtn1Click();
}

void TForm1::prepareSuccessor()
{
    if (tk::Form* successor = successorOf(this))
        successor->prepareToShow();
}

void TForm1::Next()
{
    const ChainStep* step = chainStepOf(this);
    if (!step)
        return;
    tk::RadioButton* const options[] = {RadioButton1, RadioButton2, RadioButton3};
    tk::RadioButton* correct = options[step->correctOption - 1];
    tk::Form* successor = successorOf(this);
    try {
        if (!RadioButton1->isChecked() && !RadioButton2->isChecked() && !RadioButton3->isChecked()) {
            tk::MessageBox::show(this, QStringLiteral("Сделай выбор!"));
            return;
        }
        if (correct->isChecked())
            ++Score;
        if (successor)
            successor->show();
        // The main window can only hide, since closing it would end the program.
        if (this == Form1)
            hide();
        else
            close();
    } catch (const std::exception& failure) {
        // A step that fails leaves the window as it is at that point; nothing is reported to
        // the user. A debug build shows the developer the message (see ProcessSetup).
        qWarning("The step to the next window failed: %s", failure.what());
    } catch (...) {
        qWarning("The step to the next window failed");
    }
}
