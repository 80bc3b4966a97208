#include "quiz/Unit7.h"

#include "quiz/Forms.h"

TForm7::TForm7()
{
    setCaption(questionCaption());
    StaticText1->setGeometry(8, 0, 401, 161);
    Panel2->setGeometry(248, 8, 417, 161);
    Label7->move(408, 200);
    StaticText1->setText(
        QStringLiteral("6. Этот монах кельтского происхождения, выходец из Британии, считал спасение целиком плодом "
                       "собственных нравственных усилий человека и отрицал, что первородный грех передается по "
                       "наследству всем потомкам Адама. Его главным противником стал Августин, а его учение было "
                       "осуждено как ересь на Третьем Вселенском соборе в Эфесе в 431 году."));
    RadioButton1->setCaption(QStringLiteral("Пелагий"));
    RadioButton2->setCaption(QStringLiteral("Нестор"));
    RadioButton3->setCaption(QStringLiteral("Аларих"));
}

void TForm7::BitBtn3Click()
{
    Next(RadioButton1, Form8, Removal::Close);
}
