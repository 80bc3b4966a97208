// SPDX-License-Identifier: MIT
#pragma once

#include "quiz/Unit1.h"

// Question 4.
class TForm5 : public TForm1
{
public:
    TForm5();
};
