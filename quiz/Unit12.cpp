#include "quiz/Unit12.h"

#include "quiz/Forms.h"

TForm12::TForm12()
{
    setCaption(questionCaption());
    StaticText1->setGeometry(16, 8, 393, 121);
    Panel2->setGeometry(248, 8, 417, 137);
    Label7->move(408, 160);
    StaticText1->setText(
        QStringLiteral("11. Так называют дуалистическое религиозное учение поздней античности (I–V века н. э.), "
                       "соединявшее христианские, древнегреческие философские и восточные элементы. Эзотерическое по "
                       "духу, оно претендовало на обладание истинным знанием о Боге и о последних тайнах мироздания."));
    RadioButton1->setCaption(QStringLiteral("Релятивизм "));
    RadioButton2->setCaption(QStringLiteral("Агностицизм"));
    RadioButton3->setCaption(QStringLiteral("Гностицизм"));
}

void TForm12::BitBtn3Click()
{
    Next(RadioButton3, Form13, Removal::Close);
}
