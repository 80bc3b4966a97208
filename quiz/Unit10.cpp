#include "quiz/Unit10.h"

#include "quiz/Forms.h"

TForm10::TForm10()
{
    setCaption(questionCaption());
    StaticText1->setGeometry(8, 0, 401, 153);
    Panel2->setGeometry(248, 8, 417, 161);
    Label7->move(408, 184);
    StaticText1->setText(QStringLiteral(
        "9. Этот ученик апостола Иоанна Богослова был епископом Смирны в Малой Азии. Во время гонения на христиан его "
        "схватили и привели к проконсулу, который обещал отпустить его, если тот похулит Христа. Старец ответил: "
        "«Восемьдесят шесть лет я служу Ему, и Он ничем не обидел меня; как же я могу хулить моего Царя, Спасителя "
        "моего?» После этого его приговорили к сожжению заживо. Кто это?"));
    RadioButton1->setCaption(QStringLiteral("Поликарп"));
    RadioButton2->setCaption(QStringLiteral("Антоний "));
    RadioButton3->setCaption(QStringLiteral("Онисим"));
}

void TForm10::BitBtn3Click()
{
    Next(RadioButton1, Form11, Removal::Close);
}
