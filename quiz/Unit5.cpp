// SPDX-License-Identifier: MIT
#include "quiz/Unit5.h"

// Makes question 4 from the TForm1 window by changing the text, the text box's place and the
// options.
TForm5::TForm5()
{
    setObjectName(QStringLiteral("Form5"));
    setCaption(questionCaption());
    // The text is short, so Panel2 and Label7 are not touched and stay where TForm1's constructor
    // put them.
    StaticText1->setGeometry(16, 8, 385, 89);
    StaticText1->setText(
        QStringLiteral("4.Так называют обязательное безбрачие католического клира. В\u00a0XI\u00a0веке его узаконил "
                       "папа Григорий\u00a0VII, но\u00a0утвердилось оно только в\u00a0XII\u00a0веке, "
                       "а\u00a0в\u00a01967\u00a0году его подтвердил папа Павел\u00a0VI."));
    RadioButton1->setCaption(QStringLiteral("Анахорет"));
    RadioButton2->setCaption(QStringLiteral("Апостат"));
    RadioButton3->setCaption(QStringLiteral("Целибат"));
}
