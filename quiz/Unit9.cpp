#include "quiz/Unit9.h"

#include "quiz/Forms.h"

TForm9::TForm9()
{
    setCaption(questionCaption());
    StaticText1->setGeometry(8, 8, 401, 121);
    StaticText1->setText(QStringLiteral(
        "8. Здание этого типа прямоугольно в плане и разделено рядами колонн на нефы; средний неф выше боковых и "
        "освещается окнами, расположенными над их крышами. В Древнем Риме такие здания служили для суда и торговли, а "
        "затем, с IV века, стали одним из основных типов христианского храма."));
    RadioButton1->setCaption(QStringLiteral("Базилика"));
    RadioButton2->setCaption(QStringLiteral("Готика"));
    RadioButton3->setCaption(QStringLiteral("Абсида"));
}

void TForm9::BitBtn3Click()
{
    Next(RadioButton1, Form10, Removal::Close);
}
