#include "quiz/Unit6.h"

#include "quiz/Forms.h"

TForm6::TForm6()
{
    setCaption(questionCaption());
    StaticText1->setGeometry(8, 8, 409, 161);
    Panel2->setGeometry(248, 0, 417, 177);
    Label7->move(408, 192);
    StaticText1->setText(
        QStringLiteral("5.Этот богослов и церковный деятель (354–430) – крупнейшая фигура западной патристики. Он был "
                       "епископом Гиппона в Северной Африке, написал трактат «О граде Божием» и автобиографическую "
                       "«Исповедь», в которой рассказал о своем обращении. Его учение о благодати и предопределении "
                       "оказало огромное влияние на всю западную богословскую мысль, от схоластики до Реформации."));
    RadioButton1->setCaption(QStringLiteral("Максимилиан"));
    RadioButton3->setCaption(QStringLiteral("Антоний"));
}

void TForm6::BitBtn3Click()
{
    Next(RadioButton2, Form7, Removal::Close);
}
