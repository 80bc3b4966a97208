// SPDX-License-Identifier: MIT
#include "quiz/Unit13.h"

// Fills the window inherited from TForm1 with question 12; the object name follows the class
// number, which is one higher than the number in the text.
TForm13::TForm13()
{
    setObjectName(QStringLiteral("Form13"));
    setCaption(questionCaption());
    StaticText1->setGeometry(8, 8, 409, 153);
    // The text box ends at 8 + 153 = 161, so a height of 169 leaves 8 below it; Label7's 192 is
    // again 15 past the panel's end at 177.
    Panel2->setGeometry(248, 8, 417, 169);
    Label7->move(408, 192);
    StaticText1->setText(
        QStringLiteral("12.Этот святой, один из\u00a0главных Отцов Церкви, с\u00a0398\u00a0года был епископом "
                       "Константинополя. Он\u00a0считается величайшим мастером греческого церковного красноречия, "
                       "и\u00a0проповеди его читают и\u00a0по\u00a0сей день. Его имя носит самая распространенная "
                       "литургия Православной Церкви, которую служат большую часть года. Русская Православная Церковь "
                       "почитает его в\u00a0лике святителей."));
    RadioButton1->setCaption(QStringLiteral("Иоанн Златоуст"));
    RadioButton2->setCaption(QStringLiteral("Иероним"));
    RadioButton3->setCaption(QStringLiteral("Василий Великий"));
}
