// SPDX-License-Identifier: MIT
#pragma once

#include "quiz/Unit1.h"

// The results: the score in large type, the verdict for it and the verdict's picture. It
// keeps the side panel of the question windows and hides everything used for answering.
class TForm15 : public TForm1
{
public:
    TForm15();

    tk::Label* Label5;
    tk::Label* Label4;
    tk::StaticText* StaticText2;
    tk::StaticText* StaticText3;
    tk::StaticText* StaticText4;
    tk::PictureBox* Image2;
    tk::PictureBox* Image3;
    tk::PictureBox* Image4;

    void FormShow() override;
    void FormActivate() override;
};
