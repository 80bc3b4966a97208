// SPDX-License-Identifier: MIT
#include "quiz/Unit6.h"

// Makes question 5 from the TForm1 window, keeping one of its options as it is.
TForm6::TForm6()
{
    setObjectName(QStringLiteral("Form6"));
    setCaption(questionCaption());
    StaticText1->setGeometry(8, 8, 409, 161);
    // Starting at 0 and 177 high, the panel ends at 177, and Label7 at 192 keeps 15 below that.
    Panel2->setGeometry(248, 0, 417, 177);
    Label7->move(408, 192);
    StaticText1->setText(QStringLiteral(
        "5.Этот богослов и\u00a0церковный деятель (354–430)\u00a0— крупнейшая фигура западной "
        "патристики. Он\u00a0был епископом Гиппона в\u00a0Северной Африке, написал трактат «О\u00a0граде "
        "Божием» и\u00a0автобиографическую «Исповедь», в\u00a0которой рассказал о\u00a0своем обращении. "
        "Его учение о\u00a0благодати и\u00a0предопределении оказало огромное влияние на\u00a0всю "
        "западную богословскую мысль, от\u00a0схоластики до\u00a0Реформации."));
    // RadioButton2 is not set, so it keeps the caption from TForm1's constructor; changing that
    // caption there changes this question too.
    RadioButton1->setCaption(QStringLiteral("Максимилиан"));
    RadioButton3->setCaption(QStringLiteral("Антоний"));
}
