#include "quiz/Unit13.h"

#include "quiz/Forms.h"

TForm13::TForm13()
{
    setCaption(questionCaption());
    StaticText1->setGeometry(8, 8, 409, 153);
    Panel2->setGeometry(248, 8, 417, 169);
    Label7->move(408, 192);
    StaticText1->setText(
        QStringLiteral("12.Этот святой, один из главных Отцов Церкви, с 398 года был епископом Константинополя. Его "
                       "считают лучшим мастером греческого церковного красноречия, а его проповеди читают и по сей "
                       "день. Его имя носит самая распространенная литургия Православной церкви, которую служат в "
                       "большинство дней года. Русская православная церковь почитает его в лике святителей."));
    RadioButton1->setCaption(QStringLiteral("Иоанн Златоуст"));
    RadioButton2->setCaption(QStringLiteral("Иероним"));
    RadioButton3->setCaption(QStringLiteral("Василий Великий"));
}

void TForm13::BitBtn3Click()
{
    Next(RadioButton1, Form15, Removal::Close);
}
