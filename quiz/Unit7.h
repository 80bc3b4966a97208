// SPDX-License-Identifier: MIT
#pragma once

#include "quiz/Unit1.h"

// Question 6.
class TForm7 : public TForm1
{
public:
    TForm7();
};
