// SPDX-License-Identifier: MIT
#pragma once

#include "quiz/Unit1.h"

// Question 12.
class TForm13 : public TForm1
{
public:
    TForm13();
};
