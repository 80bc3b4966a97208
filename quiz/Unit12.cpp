// SPDX-License-Identifier: MIT
#include "quiz/Unit12.h"

// Makes question 11 out of the TForm1 window, with a lower text panel and the score label moved up
// to match.
TForm12::TForm12()
{
    setObjectName(QStringLiteral("Form12"));
    setCaption(questionCaption());
    // Starting at 16 with width 393 the box ends at 409, the same right edge as a box at 8 with
    // width 401.
    StaticText1->setGeometry(16, 8, 393, 121);
    Panel2->setGeometry(248, 8, 417, 137);
    // The panel ends at 8 + 137 = 145, and 15 more gives 160.
    Label7->move(408, 160);
    StaticText1->setText(
        QStringLiteral("11. Так называют дуалистическое религиозное учение поздней античности (I–V\u00a0века\u00a0"
                       "н.\u00a0э.), соединявшее элементы христианства, греческой философии и\u00a0восточных религий. "
                       "Эзотерическое по\u00a0духу, оно претендовало на\u00a0обладание истинным знанием о\u00a0Боге "
                       "и\u00a0о\u00a0последних тайнах мироздания."));
    RadioButton1->setCaption(QStringLiteral("Релятивизм "));
    RadioButton2->setCaption(QStringLiteral("Агностицизм"));
    RadioButton3->setCaption(QStringLiteral("Гностицизм"));
}
