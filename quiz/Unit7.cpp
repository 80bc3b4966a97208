// SPDX-License-Identifier: MIT
#include "quiz/Unit7.h"

// Reuses the TForm1 window for question 6, with the text box starting at the top edge to gain
// height.
TForm7::TForm7()
{
    setObjectName(QStringLiteral("Form7"));
    setCaption(questionCaption());
    // From 0 with height 161 the box takes up the full 161 given to Panel2 below, so a longer text
    // needs both values raised.
    StaticText1->setGeometry(8, 0, 401, 161);
    Panel2->setGeometry(248, 8, 417, 161);
    Label7->move(408, 200);
    StaticText1->setText(
        QStringLiteral("6. Этот монах кельтского происхождения, выходец из\u00a0Британии, считал спасение целиком "
                       "плодом собственных нравственных усилий человека и\u00a0отрицал, что первородный грех переходит "
                       "по\u00a0наследству всем потомкам Адама. Против него выступил Августин, а\u00a0учение этого "
                       "монаха было осуждено как ересь на\u00a0Третьем Вселенском соборе в\u00a0Эфесе "
                       "в\u00a0431\u00a0году."));
    RadioButton1->setCaption(QStringLiteral("Пелагий"));
    RadioButton2->setCaption(QStringLiteral("Нестор"));
    RadioButton3->setCaption(QStringLiteral("Аларих"));
}
