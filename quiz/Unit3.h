// SPDX-License-Identifier: MIT
#pragma once

#include "quiz/Unit1.h"

// Question 2. Its text has a box of its own, StaticText2; the inherited box is emptied.
class TForm3 : public TForm1
{
public:
    TForm3();

    tk::StaticText* StaticText2;
};
