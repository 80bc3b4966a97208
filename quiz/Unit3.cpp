// SPDX-License-Identifier: MIT
#include "quiz/Unit3.h"

// Builds question 2 with a second text box inside Panel2, and leaves that box ready for the class
// derived from this one.
TForm3::TForm3()
{
    setObjectName(QStringLiteral("Form3"));
    setCaption(questionCaption());
    // StaticText1 is emptied and shrunk, not deleted, because the inherited pointer to it stays in
    // use.
    StaticText1->setText(QString());
    StaticText1->resize(4, 4);
    StaticText2 = new tk::StaticText(Panel2, 8, 0, 401, 121);
    StaticText2->setObjectName(QStringLiteral("StaticText2"));
    styleQuestionText(StaticText2);
    // Without this call a screen reader would be given the emptied StaticText1 as the question.
    setQuestionText(StaticText2);
    StaticText2->setText(
        QStringLiteral("2. Как называют добавление, которое Западная Церковь в\u00a0VII\u00a0веке внесла в\u00a0Символ "
                       "веры, принятый еще в\u00a0IV\u00a0веке: Святой Дух исходит не\u00a0только от\u00a0Отца, "
                       "но\u00a0также и\u00a0от\u00a0Сына? Православная Церковь отвергла эту вставку, которая "
                       "впоследствии стала одной из\u00a0главных причин разделения церквей в\u00a01054\u00a0году."));
    RadioButton1->setCaption(QStringLiteral("Филиокве"));
    RadioButton2->setCaption(QStringLiteral("Целибат"));
    RadioButton3->setCaption(QStringLiteral("Харизматос"));
}
