// SPDX-License-Identifier: MIT
#pragma once

#include "quiz/Unit1.h"

// Question 9.
class TForm10 : public TForm1
{
public:
    TForm10();
};
