// SPDX-License-Identifier: MIT
#include "quiz/Unit8.h"

// Turns the TForm1 window into question 7, replacing two of the three options.
TForm8::TForm8()
{
    setObjectName(QStringLiteral("Form8"));
    setCaption(questionCaption());
    StaticText1->setGeometry(8, 0, 401, 137);
    // The width of 409 matches the text box's right edge, 8 + 401 = 409.
    Panel2->setGeometry(248, 8, 409, 145);
    Label7->move(408, 160);
    StaticText1->setText(QStringLiteral(
        "7. Этот богослов, писатель и\u00a0апологет (около\u00a0160\u00a0— после\u00a0220) "
        "противопоставлял откровение Библии греческой философии. Он\u00a0учил, что верить нужно как раз "
        "потому, что вера не\u00a0укладывается в\u00a0рамки разума. На\u00a0склоне лет он\u00a0сблизился "
        "с\u00a0монтанистами и\u00a0порвал с\u00a0Церковью, поскольку считал ее непоследовательной "
        "и\u00a0в\u00a0аскезе, и\u00a0в\u00a0отношении к\u00a0мученичеству. Кто он?"));
    // RadioButton1 keeps the caption TForm1's constructor gave it, so an edit to that caption
    // shows up in this window as well.
    RadioButton2->setCaption(QStringLiteral("Иустин"));
    RadioButton3->setCaption(QStringLiteral("Тертуллиан"));
}
