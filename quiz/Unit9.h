// SPDX-License-Identifier: MIT
#pragma once

#include "quiz/Unit1.h"

// Question 8.
class TForm9 : public TForm1
{
public:
    TForm9();
};
