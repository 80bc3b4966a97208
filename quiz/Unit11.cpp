// SPDX-License-Identifier: MIT
#include "quiz/Unit11.h"

// Rewrites the controls inherited from TForm1 for question 10, giving the text box and its panel
// enough height for a long text.
TForm11::TForm11()
{
    setObjectName(QStringLiteral("Form11"));
    setCaption(questionCaption());
    // The box ends at 8 + 409 = 417 and 8 + 153 = 161, exactly the width and height Panel2 gets
    // below, so change the two together.
    StaticText1->setGeometry(8, 8, 409, 153);
    Panel2->setGeometry(248, 8, 417, 161);
    Label7->move(408, 184);
    StaticText1->setText(QStringLiteral(
        "10. Этот патриарх Константинопольский (428–431) подчеркивал человеческую природу во\u00a0Христе "
        "и\u00a0отказывался называть Деву Марию Богородицей. Его осудил Третий Вселенский собор "
        "в\u00a0Эфесе в\u00a0431\u00a0году, но\u00a0связанное с\u00a0его именем учение было "
        "влиятельным на\u00a0Востоке\u00a0— в\u00a0Иране и\u00a0от\u00a0Средней Азии "
        "до\u00a0Китая\u00a0— вплоть до\u00a0конца XIII\u00a0века."));
    RadioButton1->setCaption(QStringLiteral("Монтан"));
    RadioButton2->setCaption(QStringLiteral("Несторий"));
    RadioButton3->setCaption(QStringLiteral("Аристарх"));
}
