// SPDX-License-Identifier: MIT
#include "quiz/Unit10.h"

// Turns the window that TForm1's constructor has already built into question 9: the base runs
// first, so the controls exist here and just get a new text, places and options.
TForm10::TForm10()
{
    setObjectName(QStringLiteral("Form10"));
    setCaption(questionCaption());
    StaticText1->setGeometry(8, 0, 401, 153);
    Panel2->setGeometry(248, 8, 417, 161);
    // 184 is 15 more than the panel's lower edge, 8 + 161 = 169; a taller Panel2 needs this value
    // raised by the same amount.
    Label7->move(408, 184);
    StaticText1->setText(
        QStringLiteral("9. Этот ученик апостола Иоанна Богослова был епископом Смирны в\u00a0Малой Азии. Во\u00a0время "
                       "гонения на\u00a0христиан его арестовали и\u00a0привели к\u00a0проконсулу, который обещал "
                       "отпустить его, если тот похулит Христа. Старец ответил: «Восемьдесят шесть лет я\u00a0служу "
                       "Ему, и\u00a0Он\u00a0ничем не\u00a0обидел меня; как\u00a0же я\u00a0могу хулить Царя моего, "
                       "Спасителя моего?» Тогда его приговорили к\u00a0сожжению заживо. Кто это был?"));
    RadioButton1->setCaption(QStringLiteral("Поликарп"));
    RadioButton2->setCaption(QStringLiteral("Антоний "));
    RadioButton3->setCaption(QStringLiteral("Онисим"));
}
