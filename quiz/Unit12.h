// SPDX-License-Identifier: MIT
#pragma once

#include "quiz/Unit1.h"

// Question 11.
class TForm12 : public TForm1
{
public:
    TForm12();
};
