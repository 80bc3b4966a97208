#include "quiz/Unit5.h"

#include "quiz/Forms.h"

TForm5::TForm5()
{
    setCaption(questionCaption());
    StaticText1->setGeometry(16, 8, 385, 89);
    StaticText1->setText(
        QStringLiteral("4.Так называют обязательное безбрачие католического клира. Законом его сделал папа Григорий "
                       "VII в XI веке, на деле оно введено с XII века, а в 1967 году его подтвердил папа Павел VI."));
    RadioButton1->setCaption(QStringLiteral("Анахорет"));
    RadioButton2->setCaption(QStringLiteral("Апостат"));
    RadioButton3->setCaption(QStringLiteral("Целибат"));
}

void TForm5::BitBtn3Click()
{
    Next(RadioButton3, Form6, Removal::Close);
}
