#pragma once

#include "toolkit/Button.h"
#include "toolkit/Form.h"
#include "toolkit/Label.h"
#include "toolkit/Panel.h"
#include "toolkit/PictureBox.h"
#include "toolkit/RadioButton.h"
#include "toolkit/StaticText.h"

// Question 1, and the window every other quiz window is made from: the side panel with the
// banner, "Выход" and "О программе", the question text, three options, the score and "Дальше".
class TForm1 : public tk::Form
{
public:
    TForm1();

    tk::Panel* Panel1;
    tk::Button* BitBtn1;
    tk::Button* BitBtn2;
    tk::PictureBox* Image1;
    tk::Panel* Panel2;
    tk::RadioButton* RadioButton1;
    tk::RadioButton* RadioButton2;
    tk::RadioButton* RadioButton3;
    tk::Button* BitBtn3;
    tk::StaticText* StaticText1;
    tk::Label* Label7;

    virtual void BitBtn1Click();
    virtual void BitBtn2Click();
    virtual void BitBtn3Click();
    void FormActivate() override;
    void FormCloseBox() override;

protected:
    // How a question window leaves the screen after Next: the main window can only hide,
    // since closing it would end the program.
    enum class Removal { Hide, Close };

    // The Next step of every question window: refuse without a choice, count a correct
    // answer, show the successor, then take this window off the screen.
    void Next(tk::RadioButton* correct, tk::Form* successor, Removal removal);

    // The caption every later window has: the title and the site address.
    static QString questionCaption();
    // The look of a question text box, shared by the windows that add their own.
    static void styleQuestionText(tk::StaticText* text);

    void showEvent(QShowEvent* event) override;

private:
    // What a screen reader says for the window and its options: the window's place among the
    // questions, and the question text as the description of every option.
    void describeQuestion();
    // The place of this window among the questions, from 1; 0 for a window that asks none.
    int questionNumber() const;
};
