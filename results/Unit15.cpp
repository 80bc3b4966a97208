#include "results/Unit15.h"

#include "quiz/Score.h"
#include "quiz/Title.h"
#include "toolkit/Fonts.h"
#include "toolkit/SystemColors.h"

namespace {

const QString verdictFor12 =
    QStringLiteral("Поздравляем! Вы набрали максимальное количество баллов! Вы очень хорошо знаете историю Церкви!");
const QString verdictFor8To11 =
    QStringLiteral("Поздравляем! Вы неплохо знаете историю Церкви!  Но надо стремиться к лучшим результатам.");
const QString verdictFor0To7 = QStringLiteral("К сожалению, Вы набрали очень мало баллов. Но не огорчайтесь, "
                                              "изучайте историю, и ваши познания будут расти.");

tk::Label* makeScoreLine(QWidget* parent, QRect place)
{
    auto* label = new tk::Label(parent, place.x(), place.y(), place.width(), place.height());
    label->setFont(tk::makeFont(QStringLiteral("Times New Roman"), 27));
    label->setTextColour(tk::navy);
    return label;
}

tk::StaticText* makeVerdict(QWidget* parent, QRect place, Qt::Alignment alignment, const QString& text)
{
    auto* verdict = new tk::StaticText(parent, place.x(), place.y(), place.width(), place.height());
    verdict->setFont(tk::makeFont(QStringLiteral("Times New Roman"), 16, true));
    verdict->setTextColour(tk::navy);
    verdict->setWordWrap(true);
    verdict->setAlignment(alignment | Qt::AlignTop);
    verdict->setText(text);
    verdict->hide();
    return verdict;
}

tk::PictureBox* makePicture(QWidget* parent, QRect place, const char* resource, const QString& name,
                            const QString& description)
{
    auto* picture = new tk::PictureBox(parent, place.x(), place.y(), place.width(), place.height());
    picture->setPicture(tk::Picture::fromResource(QLatin1String(resource)));
    picture->setAccessibleName(name);
    picture->setAccessibleDescription(description);
    picture->hide();
    return picture;
}

} // namespace

TForm15::TForm15()
{
    setCaption(questionCaption());
    setAccessibleName(Title + QStringLiteral(", итоги"));
    Label7->setGeometry(280, Label7->y(), 1, Label7->height());
    Label7->hide();
    StaticText1->hide();
    for (tk::RadioButton* option : {RadioButton1, RadioButton2, RadioButton3}) {
        option->setCaption(QString());
        option->hide();
    }
    BitBtn3->hide();

    Label5 = makeScoreLine(Panel2, {24, 24, 142, 31});
    Label5->setText(QStringLiteral("Вы набрали:"));
    Label5->setAutoSize(true);
    Label4 = makeScoreLine(Panel2, {176, 23, 201, 26});
    Label4->setAccessibleDescription(QStringLiteral("Набрано баллов"));
    StaticText2 = makeVerdict(this, {288, 144, 321, 65}, Qt::AlignHCenter, verdictFor12);
    StaticText3 = makeVerdict(this, {296, 144, 321, 81}, Qt::AlignLeft, verdictFor8To11);
    StaticText4 = makeVerdict(this, {296, 144, 321, 81}, Qt::AlignHCenter, verdictFor0To7);
    Image2 = makePicture(this, {352, 232, 201, 217}, ":/assets/clergyman.jpg", QStringLiteral("Священник с книгой"),
                         QStringLiteral("Священник в рясе и шляпе сидит на скамейке и читает красную книгу"));
    Image3 = makePicture(this, {352, 248, 209, 201}, ":/assets/graduate.jpg", QStringLiteral("Выпускник"),
                         QStringLiteral("Выпускник в мантии с дипломом в руке подбрасывает шапочку"));
    Image4 = makePicture(this, {352, 248, 209, 201}, ":/assets/schoolgirl.jpg", QStringLiteral("Школьница у доски"),
                         QStringLiteral("Школьница пишет букву «А» на зелёной доске"));
}

void TForm15::FormShow()
{
    // Shows the verdict and the picture for the score; it never hides anything.
    if (Score == 12)
        StaticText2->show();
    if (Score >= 8 && Score < 12)
        StaticText3->show();
    if (Score < 8)
        StaticText4->show();
    if (Score == 12)
        Image2->show();
    if (Score >= 8 && Score < 12)
        Image3->show();
    if (Score < 8)
        Image4->show();
}

void TForm15::FormActivate()
{
    if (const auto text = ScoreText(Score))
        Label4->setText(*text);
}
