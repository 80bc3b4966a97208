// SPDX-License-Identifier: MIT
#include "results/Unit15.h"

#include "quiz/Score.h"
#include "quiz/Title.h"
#include "toolkit/controls/AccessibleTexts.h"
#include "toolkit/platform/Fonts.h"
#include "toolkit/platform/SystemColors.h"

namespace {

// The verdicts, each for a range of scores: its text and its picture, each in its own box of
// the window. Every score from 0 to 12 falls in exactly one range.
struct Verdict
{
    // Both ends belong to the range: a score of 8 takes the 8–11 row and a score of 7 the 0–7 row.
    int lowest;
    int highest;
    // A pointer to a member, not to a control: the table exists apart from any window, and
    // this->*row.textBox picks the field of the window at hand.
    tk::StaticText* TForm15::* textBox;
    tk::PictureBox* TForm15::* pictureBox;
    QRect textPlace;
    Qt::Alignment alignment;
    // UTF-8 bytes, decoded with fromUtf8 when the control is made; the resource path goes through
    // QLatin1String instead, so keep it plain ASCII.
    const char* text;
    QRect picturePlace;
    const char* resource;
    const char* pictureName;
    const char* pictureDescription;
};

// Rows are filled by position, so their values must follow the order of Verdict's fields. In each
// row the picture starts 23 below the text box: 144 + 65 = 209 against 232, and 144 + 81 = 225
// against 248. If a range changes, its neighbours must change with it to leave no gap or overlap.
const Verdict verdicts[] = {
    {12,
     12,
     &TForm15::StaticText2,
     &TForm15::Image2,
     {288, 144, 321, 65},
     Qt::AlignHCenter,
     "Поздравляем! Вы набрали максимальное количество баллов! Вы очень хорошо знаете историю Церкви!",
     {352, 232, 201, 217},
     ":/assets/clergyman.jpg",
     "Священник с книгой",
     "Священник в рясе и шляпе сидит на скамейке и читает красную книгу"},
    {8,
     11,
     &TForm15::StaticText3,
     &TForm15::Image3,
     {296, 144, 321, 81},
     Qt::AlignLeft,
     "Поздравляем! Вы неплохо знаете историю Церкви!  Но надо стремиться к лучшим результатам.",
     {352, 248, 209, 201},
     ":/assets/graduate.jpg",
     "Выпускник",
     "Выпускник в мантии с дипломом в руке подбрасывает шапочку"},
    {0,
     7,
     &TForm15::StaticText4,
     &TForm15::Image4,
     {296, 144, 321, 81},
     Qt::AlignHCenter,
     "К сожалению, Вы набрали очень мало баллов. Но не огорчайтесь, изучайте историю, и ваши познания будут расти.",
     {352, 248, 209, 201},
     ":/assets/schoolgirl.jpg",
     "Школьница у доски",
     "Школьница пишет букву «А» на зелёной доске"},
};

tk::Label* makeScoreLine(QWidget* parent, QRect place)
{
    auto* label = new tk::Label(parent, place.x(), place.y(), place.width(), place.height());
    label->setFont(tk::makeFont(QStringLiteral("Times New Roman"), 27));
    label->setTextColour(tk::navy);
    return label;
}

// Makes one verdict box from its row and leaves it hidden; an explicit hide() keeps a child hidden
// when its window is shown, until FormShow calls show() on it.
tk::StaticText* makeVerdictText(QWidget* parent, const Verdict& row)
{
    const QRect place = row.textPlace;
    auto* verdict = new tk::StaticText(parent, place.x(), place.y(), place.width(), place.height());
    verdict->setFont(tk::makeFont(QStringLiteral("Times New Roman"), 16, true));
    verdict->setTextColour(tk::navy);
    verdict->setWordWrap(true);
    // The row gives just the horizontal part of the alignment; the vertical part is added here.
    verdict->setAlignment(row.alignment | Qt::AlignTop);
    verdict->setText(QString::fromUtf8(row.text));
    verdict->hide();
    return verdict;
}

// The picture counterpart of makeVerdictText, also hidden until its score comes up; the name and
// description give a screen reader words for the image.
tk::PictureBox* makeVerdictPicture(QWidget* parent, const Verdict& row)
{
    const QRect place = row.picturePlace;
    auto* picture = new tk::PictureBox(parent, place.x(), place.y(), place.width(), place.height());
    picture->setPicture(tk::Picture::fromResource(QLatin1String(row.resource)));
    tk::setAccessibleName(picture, QString::fromUtf8(row.pictureName));
    tk::setAccessibleDescription(picture, QString::fromUtf8(row.pictureDescription));
    picture->hide();
    return picture;
}

} // namespace

// Reshapes the question window into the results window. The answering controls are hidden rather
// than deleted, since TForm1's fields still point to them.
TForm15::TForm15()
{
    setObjectName(QStringLiteral("Form15"));
    setCaption(questionCaption());
    tk::setAccessibleName(this, Title + QStringLiteral(", итоги"));
    Label7->setGeometry(280, Label7->y(), 1, Label7->height());
    Label7->hide();
    StaticText1->hide();
    // There is no question to read here; the summary set at the end of the constructor takes over.
    setQuestionText(nullptr);
    for (tk::RadioButton* option : {RadioButton1, RadioButton2, RadioButton3}) {
        option->setCaption(QString());
        option->hide();
    }
    BitBtn3->hide();

    Label5 = makeScoreLine(Panel2, {24, 24, 142, 31});
    Label5->setText(QStringLiteral("Вы набрали:"));
    Label5->setAutoSize(true);
    // Left without text here, because the score is filled in by FormActivate.
    Label4 = makeScoreLine(Panel2, {176, 23, 201, 26});
    tk::setAccessibleDescription(Label4, QStringLiteral("Набрано баллов"));
    // All texts first, then all pictures: the order the windows' controls are made in.
    for (const Verdict& row : verdicts)
        this->*row.textBox = makeVerdictText(this, row);
    for (const Verdict& row : verdicts)
        this->*row.pictureBox = makeVerdictPicture(this, row);

    // The verdict fields get their values in the two loops above, so naming them has to come after
    // those loops.
    Label5->setObjectName(QStringLiteral("Label5"));
    Label4->setObjectName(QStringLiteral("Label4"));
    StaticText2->setObjectName(QStringLiteral("StaticText2"));
    StaticText3->setObjectName(QStringLiteral("StaticText3"));
    StaticText4->setObjectName(QStringLiteral("StaticText4"));
    Image2->setObjectName(QStringLiteral("Image2"));
    Image3->setObjectName(QStringLiteral("Image3"));
    Image4->setObjectName(QStringLiteral("Image4"));

    // What a screen reader says as the window becomes active: the score line, then the
    // verdict that is showing.
    setSummary({{.controls = {Label5}}, {.controls = {Label4}}, {.controls = {StaticText2, StaticText3, StaticText4}}});
}

// Runs through the whole table without stopping at a match, which is enough because the ranges do
// not overlap. With a score of 9 the 12–12 row fails, the 8–11 row shows StaticText3 and Image3,
// and the 0–7 row fails.
void TForm15::FormShow()
{
    // Shows the verdict and the picture for the score; it never hides anything.
    for (const Verdict& row : verdicts) {
        if (Score >= row.lowest && Score <= row.highest) {
            (this->*row.textBox)->show();
            (this->*row.pictureBox)->show();
        }
    }
}

// Replaces TForm1's FormActivate without calling it, and copies the current score into the large
// label.
void TForm15::FormActivate()
{
    // ScoreText may give no text; Label4 then keeps what it had.
    if (const auto text = ScoreText(Score))
        Label4->setText(*text);
}
