// SPDX-License-Identifier: MIT
#pragma once

#include "quiz/Unit1.h"

// Question 5.
class TForm6 : public TForm1
{
public:
    TForm6();
};
