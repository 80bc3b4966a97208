// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/controls/Button.h"
#include "toolkit/controls/Label.h"
#include "toolkit/controls/Panel.h"
#include "toolkit/controls/PictureBox.h"
#include "toolkit/controls/StaticText.h"
#include "toolkit/windows/Form.h"

// The About window: the maker's logo and emblem, the title, the credit line, the terms of
// distribution, a button that opens the maker's site and "OK". Shown without being modal.
class TAboutBox : public tk::Form
{
public:
    TAboutBox();

    tk::Panel* Panel1;
    tk::PictureBox* Image1;
    tk::Label* ProductName;
    tk::Label* Label1;
    tk::PictureBox* Image2;
    tk::StaticText* StaticText1;
    tk::StaticText* StaticText2;
    tk::StaticText* StaticText3;
    tk::Button* BitBtn1;
    tk::Button* OKButton;

    virtual void OKButtonClick();
    virtual void BitBtn1Click();
};
