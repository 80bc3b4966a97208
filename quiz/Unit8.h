// SPDX-License-Identifier: MIT
#pragma once

#include "quiz/Unit1.h"

// Question 7.
class TForm8 : public TForm1
{
public:
    TForm8();
};
