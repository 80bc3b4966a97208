// SPDX-License-Identifier: MIT
#include "quiz/Unit9.h"

// Makes question 8 from the TForm1 window, leaving the panel and the score label where the base
// constructor placed them.
TForm9::TForm9()
{
    setObjectName(QStringLiteral("Form9"));
    setCaption(questionCaption());
    StaticText1->setGeometry(8, 8, 401, 121);
    StaticText1->setText(
        QStringLiteral("8. Здание этого типа прямоугольно в\u00a0плане и\u00a0разделено рядами колонн на\u00a0нефы; "
                       "средний неф выше боковых и\u00a0освещается окнами, расположенными над их крышами. "
                       "В\u00a0Древнем Риме такие здания служили для суда и\u00a0торговли, а\u00a0затем, "
                       "с\u00a0IV\u00a0века, стали одним из\u00a0основных типов христианского храма."));
    RadioButton1->setCaption(QStringLiteral("Базилика"));
    RadioButton2->setCaption(QStringLiteral("Готика"));
    RadioButton3->setCaption(QStringLiteral("Абсида"));
}
