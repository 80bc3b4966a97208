// SPDX-License-Identifier: MIT
#include "quiz/Unit4.h"

// Replaces question 2 with question 3 after the constructors of TForm1 and TForm3 have run, in
// that order.
TForm4::TForm4()
{
    setObjectName(QStringLiteral("Form4"));
    setCaption(questionCaption());
    // StaticText2 was created by TForm3, which also named it as the question text, so neither step
    // is repeated; all three captions below must be replaced, or question 2's would remain.
    StaticText2->setGeometry(8, 8, 393, 113);
    StaticText2->setText(
        QStringLiteral("3. Этот александрийский пресвитер учил, что Христос, второе Лицо Святой Троицы, "
                       "не\u00a0единосущен Отцу, а\u00a0сотворен Им. Его учение было осуждено как ересь "
                       "и\u00a0на\u00a0Первом Вселенском соборе (Никея, 325), и\u00a0на\u00a0Втором (Константинополь, "
                       "381)."));
    RadioButton1->setCaption(QStringLiteral("Пелагий"));
    RadioButton2->setCaption(QStringLiteral("Арий"));
    RadioButton3->setCaption(QStringLiteral("Заратустра"));
}
