// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/controls/Button.h"
#include "toolkit/controls/Label.h"
#include "toolkit/controls/Panel.h"
#include "toolkit/controls/PictureBox.h"
#include "toolkit/controls/RadioButton.h"
#include "toolkit/controls/StaticText.h"
#include "toolkit/windows/Form.h"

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
    // The caption every later window has: the title and the site address.
    static QString questionCaption();
    // The look of a question text box, shared by the windows that add their own.
    static void styleQuestionText(tk::StaticText* text);
    // The box whose text a screen reader reads, with the options and the score, as the window
    // becomes active: StaticText1 unless a window puts its question elsewhere; nullptr for none.
    void setQuestionText(tk::StaticText* text);

    void showEvent(QShowEvent* event) override;

private:
    // The window's name for a screen reader: its place among the questions.
    void nameByPlaceInQuiz();
    // The Next step of every question window, after its step in the quiz's chain: refuse
    // without a choice, count a correct answer, show the successor, then take this window
    // off the screen.
    void Next();
    // Prepares the window Next will show, while the user is still choosing.
    void prepareSuccessor();
};
