#include "quiz/Unit3.h"

#include "quiz/Forms.h"

TForm3::TForm3()
{
    setCaption(questionCaption());
    StaticText1->setText(QString());
    StaticText1->resize(4, 4);
    StaticText2 = new tk::StaticText(Panel2, 8, 0, 401, 121);
    styleQuestionText(StaticText2);
    StaticText2->setText(QStringLiteral(
        "2. Как называется добавление, которое западная церковь в VI–VII веках внесла в Символ веры, принятый в IV "
        "веке: Святой Дух исходит не только от Отца, но также и от Сына? Православная церковь отвергла эту вставку, и "
        "впоследствии она стала одной из главных причин разделения церквей в 1054 году."));
    RadioButton1->setCaption(QStringLiteral("Филиокве"));
    RadioButton2->setCaption(QStringLiteral("Целибат"));
    RadioButton3->setCaption(QStringLiteral("Харизматос"));
}

void TForm3::BitBtn3Click()
{
    Next(RadioButton1, Form4, Removal::Close);
}
