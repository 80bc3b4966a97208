#include "quiz/Unit8.h"

#include "quiz/Forms.h"

TForm8::TForm8()
{
    setCaption(questionCaption());
    StaticText1->setGeometry(8, 0, 401, 137);
    Panel2->setGeometry(248, 8, 409, 145);
    Label7->move(408, 160);
    StaticText1->setText(
        QStringLiteral("7. Этот богослов, писатель и апологет (около 160 – после 220) резко отделял откровение Библии "
                       "от греческой философии. Он учил, что верить нужно как раз потому, что вера не поддается мерке "
                       "разума. На склоне лет он сблизился с монтанистами и порвал с церковью, поскольку считал ее "
                       "непоследовательной и в аскезе, и в отношении к мученичеству. Кто это был?"));
    RadioButton2->setCaption(QStringLiteral("Иустин"));
    RadioButton3->setCaption(QStringLiteral("Тертуллиан"));
}

void TForm8::BitBtn3Click()
{
    Next(RadioButton3, Form9, Removal::Close);
}
