#include "quiz/Unit11.h"

#include "quiz/Forms.h"

TForm11::TForm11()
{
    setCaption(questionCaption());
    StaticText1->setGeometry(8, 8, 409, 153);
    Panel2->setGeometry(248, 8, 417, 161);
    Label7->move(408, 184);
    StaticText1->setText(QStringLiteral(
        "10. Этот патриарх Константинопольский (428–431) подчеркивал человеческую природу во Христе и отказывался "
        "называть Деву Марию Богородицей. Его осудил Третий Вселенский собор в Эфесе в 431 году, но связанное с его "
        "именем учение сохраняло влияние на Востоке – в Иране и от Средней Азии до Китая – вплоть до XIII–XIV веков."));
    RadioButton1->setCaption(QStringLiteral("Монтан"));
    RadioButton2->setCaption(QStringLiteral("Несторий"));
    RadioButton3->setCaption(QStringLiteral("Аристарх"));
}

void TForm11::BitBtn3Click()
{
    Next(RadioButton2, Form12, Removal::Close);
}
